"""End to end: at QT_SCALE_FACTOR=2 on the 1280 x 800 screen of the private
session, the main window's designed position (273, 214, in pixels before
scaling) would put its right and bottom edges off the screen: it opens
moved just enough to touch the right and bottom edges instead, and so does
"Forme modèle" on the right. Without scaling both windows open exactly at
their designed positions.

Usage: scaled_screen.py PROGRAM scaled|unscaled
(one session a run: the accessibility client stays on the first bus it met)
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

MAIN_TITLE = "Dazudozuv Second Degr\u00e9  (ax\u00b2+bx+c)=0"
FORM2_TITLE = "Forme mod\u00e8le"
SCREEN = (1280, 800)


def geometry(program, title):
    """x, y, width, height of the window on the X screen, in device pixels."""
    out = program.xdotool("getwindowgeometry", program.x_window(title))
    x, y = map(int, re.search(r"Position: (-?\d+),(-?\d+)", out).groups())
    w, h = map(int, re.search(r"Geometry: (\d+)x(\d+)", out).groups())
    return x, y, w, h


def open_form2(program, window):
    # Coefficients first, so that the window fills without an error box.
    program.type_coefficients("1", "-3", "2")
    program.key("Return")
    # The result area's context menu from the keyboard (a click would need
    # the scaled screen coordinates).
    result = program.control(window, "text", "R\u00e9sultat")
    desktop._atspi().Component.grab_focus(result.acc)
    desktop.wait_for("the focus in the result area", lambda: result.has_state("focused"))
    program.key("shift+F10")
    program.key("f")  # "&Forme modèle", by its accelerator
    program.window(FORM2_TITLE)


def scaled(program):
    window = program.focus(MAIN_TITLE)
    x, y, w, h = geometry(program, MAIN_TITLE)
    assert (w, h) == (772, 420), "the window is not scaled: %dx%d" % (w, h)
    assert (x + w, y + h) == SCREEN, "main window at %d,%d %dx%d" % (x, y, w, h)
    open_form2(program, window)
    x, y, w, h = geometry(program, FORM2_TITLE)
    # Designed at 420, 226 and 397 x 118: only the right edge overflows.
    assert (x + w, y) == (SCREEN[0], 226 * 2), "Forme modèle at %d,%d %dx%d" % (x, y, w, h)


def unscaled(program):
    window = program.focus(MAIN_TITLE)
    assert geometry(program, MAIN_TITLE)[:2] == (273, 214), geometry(program, MAIN_TITLE)
    open_form2(program, window)
    assert geometry(program, FORM2_TITLE)[:2] == (420, 226), geometry(program, FORM2_TITLE)


def main():
    cases = {"scaled": (scaled, {"QT_SCALE_FACTOR": "2"}), "unscaled": (unscaled, {})}
    if len(sys.argv) != 3 or sys.argv[2] not in cases:
        sys.exit(__doc__)
    for scenario, env in (cases[sys.argv[2]],):
        with desktop.Session() as session:
            with desktop.Program(session, [sys.argv[1]], env) as program:
                try:
                    scenario(program)
                except BaseException:
                    shot = os.path.join(desktop.tempfile.gettempdir(),
                                        "dazudozuv-scaled-failure.png")
                    session.screenshot(shot)
                    print("screen at the failure: " + shot, file=sys.stderr)
                    raise
    print("ok")


if __name__ == "__main__":
    main()
