#!/usr/bin/python3
"""Takes the AppStream screenshots from the real program on a private Xvfb
display, in a French locale, drawn at twice their size: the main window after
a user has typed 2, -3 and -1 and pressed Enter, then the « Courbe » window
of that solve, opened from the result area's context menu. Writes each window
alone (no window manager, so no title bar) as a PNG: fenetre-principale.png
and courbe.png.

Usage: screenshot.py PROGRAM [FOLDER]   (default app/screenshots)
Needs what the end-to-end tests need: Xvfb, xdotool, dbus, at-spi2-core,
python3-pyatspi, and imagemagick's import.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import desktop  # noqa: E402

MAIN_TITLE = "Dazudozuv Second Degr\u00e9  (ax\u00b2+bx+c)=0"
CURVE_TITLE = "Courbe"
LAST_LINE = "sol2 = 1,78077640640442"


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    program_path = os.path.abspath(sys.argv[1])
    folder = os.path.abspath(sys.argv[2] if len(sys.argv) == 3 else
                             os.path.join(HERE, "..", "app", "screenshots"))
    os.makedirs(folder, exist_ok=True)
    outputs = []
    with desktop.Session() as session:
        # Twice the size, as on a high-density screen: software centres show
        # screenshots larger than this small dialog.
        env = {"LC_ALL": "fr_FR.UTF-8", "LANG": "fr_FR.UTF-8", "QT_SCALE_FACTOR": "2"}
        with desktop.Program(session, [program_path], env) as program:
            window = program.focus(MAIN_TITLE)
            result = program.control(window, "text", "R\u00e9sultat")
            program.type_coefficients("2", "-3", "-1")
            program.key("Return")
            desktop.wait_for("the last result line",
                             lambda: result.lines() and result.lines()[-1] == LAST_LINE)
            # A little time for the repaint that follows the last line.
            subprocess.run(["sleep", "0.3"])
            # At twice its size the window at its designed position runs off
            # the screen, which would cut the picture.
            wid = program.x_window(MAIN_TITLE)
            program.xdotool("windowmove", "--sync", wid, "0", "0")
            subprocess.run(["sleep", "0.3"])
            outputs.append(shoot(session, wid, os.path.join(folder, "fenetre-principale.png")))

            # « Courbe » from the result area's context menu, the pointer away
            # from the plot so that the status line is empty.
            desktop._atspi().Component.grab_focus(result.acc)
            desktop.wait_for("the focus in the result area", lambda: result.has_state("focused"))
            program.key("shift+F10")
            program.key("c")
            program.window(CURVE_TITLE)
            curve = program.x_window(CURVE_TITLE)
            program.xdotool("windowmove", "--sync", curve, "0", "0")
            program.xdotool("mousemove", "--sync", "1279", "799")
            subprocess.run(["sleep", "0.5"])
            outputs.append(shoot(session, curve, os.path.join(folder, "courbe.png")))
            program.close_window(MAIN_TITLE)
            program.wait_exit()
    print("\n".join(outputs))


def shoot(session, wid, output):
    subprocess.run(["import", "-window", wid, output], env=session.env, check=True, timeout=20)
    return output


if __name__ == "__main__":
    main()
