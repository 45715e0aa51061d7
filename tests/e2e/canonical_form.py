"""End to end: opened with empty fields, "Forme modèle" shows the error box
of the first field over itself and gets the focus back after OK. After a
solve of 2, 3 and 1, the user opens "Forme modèle"
from the result area's context menu with the menu key and reads the formula
a [ (X + b/2a)² - (b² - 4ac)/4a² ] with the numbers in place; closing it
leaves the program running; closing the main window ends it with 0.

Usage: canonical_form.py PROGRAM [SCREENSHOT.png]
"""

import os
import sys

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


def choose_forme_modele(program):
    """Opens the context menu of the focused result area with the menu key
    and takes "Forme modèle" by its accelerator, F. Popup menus stay out of the
    accessibility tree: the menu is seen as a new mapped window of the
    program (the widget tests check every entry)."""
    def mapped():
        return set(program.xdotool("search", "--onlyvisible", "--pid", str(program.pid),
                                   check=False).split())
    before = mapped()
    program.key("Menu")
    desktop.wait_for("the context menu", lambda: mapped() - before)
    program.key("f")


def scenario(program, screenshot):
    main = program.focus(MAIN_TITLE)
    result = program.control(main, "text", "R\u00e9sultat")
    desktop.wait_for("the focus in the field for a",
                     lambda: program.control(main, "text", "Coefficient a").has_state("focused"))

    # Opened with empty fields, the window shows itself, then the error box
    # of the first field over it; OK gives the focus back to the window.
    program.key("shift+Tab")
    desktop.wait_for("the focus in the result area", lambda: result.has_state("focused"))
    choose_forme_modele(program)
    box = desktop.wait_for("the error box", lambda: next(
        (w for w in program.accessible().children()
         if w.role == "alert" and w.name == "Dazudozuv" and w.has_state("showing")), None))
    message = [n.name for n in box.walk() if n.role == "label"]
    assert "'' n'est pas une valeur en virgule flottante correcte." in message, message
    form = program.window(FORM_TITLE)
    program.key("Return")
    desktop.wait_for("the error box closed", lambda: not box.has_state("showing"))
    fermer = program.control(form, "push button", "Fermer")
    desktop.wait_for("the focus back on Fermer", lambda: fermer.has_state("focused"))
    assert not any(w.role == "alert" and w.has_state("showing")
                   for w in program.accessible().children()), "a second error box"
    program.key("Return")  # Fermer
    desktop.wait_for("the window hidden", lambda: not form.has_state("showing"))
    program.focus(MAIN_TITLE)
    program.key("Tab")  # from the result area back to the field for a
    desktop.wait_for("the focus in the field for a",
                     lambda: program.control(main, "text", "Coefficient a").has_state("focused"))
    program.type_coefficients("2", "3", "1")
    program.key("Return")
    desktop.wait_for("the two roots", lambda: len(result.lines()) == 6)

    # From the field for c: Ré-initialiser, Résoudre, Quitter, the result area.
    program.key("Tab", "Tab", "Tab", "Tab")
    desktop.wait_for("the focus in the result area", lambda: result.has_state("focused"))
    choose_forme_modele(program)

    desktop.wait_for("the window shown", lambda: form.has_state("showing"))
    desktop.wait_for("the formula filled", lambda: formula(form) == EXPECTED)
    desktop.wait_for("the focus on Fermer", lambda: fermer.has_state("focused"))
    program.assert_peer_of(FORM_TITLE, MAIN_TITLE)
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
    desktop.run(scenario, sys.argv[1], "e2e-canonical", sys.argv[2] if len(sys.argv) == 3 else None)


if __name__ == "__main__":
    main()
