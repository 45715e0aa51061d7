"""End to end, on a real X display: after a solve of 1, -3 and 2, the user
opens "Courbe" from the result area's context menu with the menu key and C.
The window shows the parabola beside the main window, without covering it;
screen readers read the plot as an image with its description. The pointer's
coordinates in the status line give the mapping between the plot's pixels
and the plane, and a screenshot shows the curve's colour along
y = x² - 3x + 2 in that mapping. Escape hides the window; closing the main
window ends the program with 0.

Usage: curve.py PROGRAM [SCREENSHOT.png]
"""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

MAIN_TITLE = "Dazudozuv Second Degr\u00e9  (ax\u00b2+bx+c)=0"
CURVE_TITLE = "Courbe"
DESCRIPTION = ("Parabole tourn\u00e9e vers le haut, sommet S (1{0}5 ; -0{0}25), coupe l'axe "
               "des abscisses en 1 et en 2, et l'axe des ordonn\u00e9es en 2.")
CURVE_COLOUR = (0, 84, 200)  # the curve on a light background


def extents(node):
    Atspi = desktop._atspi()
    box = node.acc.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
    return box.x, box.y, box.width, box.height


def status_point(program, status, x, y, previous=None):
    """Moves the pointer to (x, y) on the screen and reads the plane's
    coordinates the status line gives for it (once it no longer says
    `previous`)."""
    program.xdotool("mousemove", "--sync", str(x), str(y))

    def parsed():
        m = re.fullmatch(r"x = (\S+) ; y = (\S+)", status.name or "")
        if not m:
            return None
        value = tuple(float(v.replace(",", ".")) for v in m.groups())
        return value if value != previous else None
    return desktop.wait_for("the status line at (%d, %d)" % (x, y), parsed)


def pixels(session, box):
    """The RGB bytes of a screen rectangle, read from a screenshot."""
    shot = os.path.join(tempfile.mkdtemp(), "screen.png")
    session.screenshot(shot)
    x, y, w, h = box
    raw = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                          "-depth", "8", "rgb:-"], capture_output=True, timeout=30,
                         check=True).stdout
    assert len(raw) == w * h * 3, "a %dx%d crop" % (w, h)
    return lambda px, py: tuple(raw[(py * w + px) * 3:(py * w + px) * 3 + 3])


def scenario(program, screenshot):
    main = program.focus(MAIN_TITLE)
    result = program.control(main, "text", "R\u00e9sultat")
    desktop.wait_for("the focus in the field for a",
                     lambda: program.control(main, "text", "Coefficient a").has_state("focused"))
    program.type_coefficients("1", "-3", "2")
    program.key("Return")
    desktop.wait_for("the two roots", lambda: len(result.lines()) == 6)

    program.key("Tab", "Tab", "Tab", "Tab")
    desktop.wait_for("the focus in the result area", lambda: result.has_state("focused"))

    def mapped():
        return set(program.xdotool("search", "--onlyvisible", "--pid", str(program.pid),
                                   check=False).split())
    before = mapped()
    program.key("Menu")
    desktop.wait_for("the context menu", lambda: mapped() - before)
    program.key("c")

    window = program.window(CURVE_TITLE)
    plot = program.control(window, "image", "Courbe")
    description = plot.acc.get_description()
    assert description in (DESCRIPTION.format(","), DESCRIPTION.format(".")), description
    heading = "f(x) = 1\u00b7x\u00b2 - 3\u00b7x + 2"
    assert heading in window.labels(), window.labels()

    # Beside the main window, not over it, and wholly on the screen.
    mx, my, mw, mh = extents(main)
    cx, cy, cw, ch = extents(window)
    assert cx >= mx + mw or cy >= my + mh or cx + cw <= mx or cy + ch <= my, \
        "the curve window covers the main window"
    assert cx >= 0 and cy >= 0 and cx + cw <= 1280 and cy + ch <= 800, (cx, cy, cw, ch)
    program.assert_peer_of(CURVE_TITLE, MAIN_TITLE)

    # The mapping from the plot's pixels to the plane, read from the status line.
    box = extents(plot)
    px, py, pw, ph = box
    # Empty while the pointer is elsewhere, the coordinates over the plot.
    program.xdotool("mousemove", "--sync", str(px + pw // 2), str(py + ph // 2))
    status = desktop.wait_for("the status line", lambda: next(
        (label for label in window.find_all("label") if (label.name or "").startswith("x =")),
        None))
    left, top = px + pw // 10, py + ph // 10
    right, bottom = px + pw * 9 // 10, py + ph * 9 // 10
    x1, y1 = status_point(program, status, left, top)
    x2, y2 = status_point(program, status, right, bottom, (x1, y1))
    program.xdotool("mousemove", "--sync", "0", "0")  # nothing over the plot

    def row_of(column):
        x = x1 + (x2 - x1) * (column - left) / (right - left)
        y = x * x - 3 * x + 2
        return top + (bottom - top) * (y - y1) / (y2 - y1)

    pixel = pixels(program.session, box)

    def curve_near(column, row):
        for dy in range(-3, 4):
            r = int(round(row)) + dy - py
            if 0 <= r < ph:
                colour = pixel(column - px, r)
                if sum(abs(c - e) for c, e in zip(colour, CURVE_COLOUR)) < 60:
                    return True
        return False

    inside = found = stray = 0
    for column in range(px + 4, px + pw - 4, 5):
        row = row_of(column)
        if not (py + 4 <= row <= py + ph - 4):
            continue
        inside += 1
        found += curve_near(column, row)
        # Far from the path, the colour is not there: the check can fail.
        away = row + 40 if row + 40 <= py + ph - 4 else row - 40
        stray += curve_near(column, away)
    assert inside > 50, "the path crosses the plot (%d columns)" % inside
    assert found >= 0.9 * inside, "curve colour on %d of %d columns" % (found, inside)
    assert stray <= 0.1 * inside, "curve colour off the path on %d columns" % stray
    if screenshot:
        program.session.screenshot(screenshot)

    program.key("Escape")
    desktop.wait_for("the curve window hidden", lambda: not window.has_state("showing"))
    assert program.process.poll() is None, "hiding the curve must not end the program"
    # Shown again from the main window's background menu (Shift+F10 on a
    # button), then closed with its close box.
    program.focus(MAIN_TITLE)
    program.key("Tab")  # from the result area to the field for a
    program.key("Tab", "Tab", "Tab")  # Ré-initialiser
    before = mapped()
    program.key("shift+F10")
    desktop.wait_for("the window's context menu", lambda: mapped() - before)
    program.key("c")
    window = program.window(CURVE_TITLE)
    program.close_window(CURVE_TITLE)
    desktop.wait_for("the curve window hidden", lambda: not window.has_state("showing"))
    assert program.process.poll() is None, "closing the curve must not end the program"
    program.close_window(MAIN_TITLE)
    code = program.wait_exit()
    assert code == 0, "exit code %d" % code


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    desktop.run(scenario, sys.argv[1], "e2e-curve", sys.argv[2] if len(sys.argv) == 3 else None)


if __name__ == "__main__":
    main()
