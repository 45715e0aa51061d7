"""End to end: a user types 1, -3 and 2 into the real program, presses Enter,
reads the six result lines, makes the third field invalid and reads the
error box, which gives the focus back to that field once closed; clicks "?"
and closes the help notice with its "OK"; then closes the window, and the
program exits with 0.

Usage: solve_typical_request.py PROGRAM
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

MAIN_TITLE = "Dazudozuv Second Degr\u00e9  (ax\u00b2+bx+c)=0"
EXPECTED = [
    "La valeur de Delta est : 1",
    "-" * 30,
    "Le syst\u00e8me admet 2 solutions:",
    "sol1 = 1",
    "et :",
    "sol2 = 2",
]


def scenario(program):
    window = program.focus(MAIN_TITLE)
    fields = [program.control(window, "text", "Coefficient " + n) for n in "abc"]
    result = program.control(window, "text", "R\u00e9sultat")
    assert result.has_state("focusable") and not result.has_state("editable"), \
        "the result area should be read-only"
    desktop.wait_for("the focus in the field for a", lambda: fields[0].has_state("focused"))

    program.type_coefficients("1", "-3", "2")
    desktop.wait_for("the typed coefficients",
                     lambda: [f.text() for f in fields] == ["1", "-3", "2"])
    program.key("Return")

    desktop.wait_for("six result lines", lambda: len(result.lines()) >= len(EXPECTED))
    assert result.lines() == EXPECTED, result.lines()

    # A field that is not a number: the error box, then the focus comes back
    # to the field by itself (nothing here focuses the window again).
    program.type("x")
    program.key("Return")
    box = program.window("Dazudozuv")
    assert box.role == "alert", "a screen reader reads an alert at once, not a %s" % box.role
    program.control(box, "label", "'2x' n'est pas une valeur en virgule flottante correcte.")
    program.focus("Dazudozuv")
    program.key("Return")
    desktop.wait_for("the error box to close", lambda: not box.has_state("showing"))
    desktop.wait_for("the main window active again", lambda: window.has_state("active"))
    desktop.wait_for("the focus back in the field for c", lambda: fields[2].has_state("focused"))

    # The help notice, opened and closed with the mouse.
    program.click(program.control(window, "push button", "Aide"))
    notice = program.window("Information")
    assert notice.role == "alert", notice.role
    assert "Aide indisponible pour le moment !" in notice.labels(), notice.labels()
    program.click(program.control(notice, "push button", "OK"))
    desktop.wait_for("the notice to close", lambda: not notice.has_state("showing"))

    program.close_window(MAIN_TITLE)
    code = program.wait_exit()
    assert code == 0, "exit code %d" % code


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    desktop.run(scenario, sys.argv[1], "e2e")


if __name__ == "__main__":
    main()
