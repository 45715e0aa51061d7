"""End to end: after a solve of 2, 3 and 1, the user opens "Forme modèle"
from the result area's context menu with the menu key and reads the formula
a [ (X + b/2a)² - (b² - 4ac)/4a² ] with the numbers in place; closing it
leaves the program running; closing the main window ends it with 0.

Usage: canonical_form.py PROGRAM [SCREENSHOT.png]
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

MAIN_TITLE = "Dazudozuv Second Degr\u00e9  (ax\u00b2+bx+c)=0"
FORM_TITLE = "Forme mod\u00e8le"
# Each number of the formula, by the role its label describes.
EXPECTED = {
    "facteur a": "2",
    "num\u00e9rateur b": "3",
    "d\u00e9nominateur 2a": "4",
    "num\u00e9rateur b\u00b2 - 4ac": "1",
    "d\u00e9nominateur 4a\u00b2": "16",
    "texte du coefficient a": "2",
    "texte du coefficient b": "3",
    "texte du coefficient c": "1",
}


def formula(window):
    return {label.acc.get_description(): label.name
            for label in window.find_all("label") if label.acc.get_description() in EXPECTED}


def scenario(program, screenshot):
    main = program.focus(MAIN_TITLE)
    result = program.control(main, "text", "R\u00e9sultat")
    desktop.wait_for("the focus in the field for a",
                     lambda: program.control(main, "text", "Coefficient a").has_state("focused"))
    program.type("2")
    program.key("Tab")
    program.type("3")
    program.key("Tab")
    program.type("1")
    program.key("Return")
    desktop.wait_for("the two roots", lambda: len(result.lines()) == 6)

    # From the field for c: Ré-initialiser, Résoudre, Quitter, the result area.
    program.key("Tab", "Tab", "Tab", "Tab")
    desktop.wait_for("the focus in the result area", lambda: result.has_state("focused"))
    # Popup menus stay out of the accessibility tree: the menu is seen as a
    # new mapped window of the program, and its last entry is "Forme modèle"
    # (the widget tests check every entry).
    def mapped():
        return set(program.xdotool("search", "--onlyvisible", "--pid", str(program.pid),
                                   check=False).split())
    before = mapped()
    program.key("Menu")
    desktop.wait_for("the context menu", lambda: mapped() - before)
    program.key("Up", "Return")

    form = program.window(FORM_TITLE)
    desktop.wait_for("the formula filled", lambda: formula(form) == EXPECTED)
    fermer = program.control(form, "push button", "Fermer")
    desktop.wait_for("the focus on Fermer", lambda: fermer.has_state("focused"))
    if screenshot:
        program.session.screenshot(screenshot)

    program.close_window(FORM_TITLE)
    desktop.wait_for("the window hidden", lambda: not form.has_state("showing"))
    assert program.process.poll() is None, "closing the canonical form must not end the program"

    program.close_window(MAIN_TITLE)
    code = program.wait_exit()
    assert code == 0, "exit code %d" % code


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    screenshot = sys.argv[2] if len(sys.argv) == 3 else None
    with desktop.Session() as session:
        with desktop.Program(session, [sys.argv[1]]) as program:
            try:
                scenario(program, screenshot)
            except BaseException:
                shot = os.path.join(tempfile.gettempdir(), "dazudozuv-e2e-canonical-failure.png")
                session.screenshot(shot)
                print("screen at the failure: " + shot, file=sys.stderr)
                print(session.logs(), file=sys.stderr)
                raise
    print("ok")


if __name__ == "__main__":
    main()
