"""End to end, under a real window manager (openbox) on the 1280 x 800 screen:
the three windows of the program, main window, "Forme modèle" and "Courbe",
open with their whole frames on the screen, none is transient for another,
they share the program's window group, and activating any of them (as a
click or Alt+Tab does) brings it above the other two. The error box stays
above the window that showed it.

Unscaled, the main window and "Forme modèle" open with their frames exactly
at their designed positions; at QT_SCALE_FACTOR=2 they would run off the
screen there, title bar included, and move just enough to fit.

Usage: window_manager.py PROGRAM scaled|unscaled [SCREENSHOT-PREFIX]
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

MAIN_TITLE = "Dazudozuv Second Degr\u00e9  (ax\u00b2+bx+c)=0"
FORM2_TITLE = "Forme mod\u00e8le"
CURVE_TITLE = "Courbe"
SCREEN = (1280, 800)


def frame(program, title):
    """left, top, right, bottom of the window's frame, in X pixels."""
    wid = program.x_window(title)
    info = subprocess.run(["xwininfo", "-id", wid], env=program.session.env,
                          capture_output=True, text=True, timeout=20).stdout
    x, y, w, h = (int(re.search(field + r":\s+(-?\d+)", info).group(1)) for field in
                  ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    extents = desktop.wait_for(
        "the frame of " + repr(title),
        lambda: re.search(r"= (\d+), (\d+), (\d+), (\d+)",
                          program.session.xprop("-id", wid, "_NET_FRAME_EXTENTS")))
    left, right, top, bottom = map(int, extents.groups())
    return x - left, y - top, x + w + right, y + h + bottom


def on_screen(program, title):
    box = frame(program, title)
    return box[0] >= 0 and box[1] >= 0 and box[2] <= SCREEN[0] and box[3] <= SCREEN[1]


def stacking(program):
    """The program's managed windows, bottom to top."""
    out = program.session.xprop("-root", "_NET_CLIENT_LIST_STACKING")
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out)]


def window_property(program, wid, name):
    return program.session.xprop("-id", wid, name)


def open_windows(program):
    main = program.focus(MAIN_TITLE)
    result = program.control(main, "text", "R\u00e9sultat")
    program.type_coefficients("1", "-3", "2")
    program.key("Return")
    desktop.wait_for("the two roots", lambda: len(result.lines()) == 6)
    for letter, title in (("f", FORM2_TITLE), ("c", CURVE_TITLE)):
        program.xdotool("windowactivate", "--sync", program.x_window(MAIN_TITLE))
        desktop.wait_for("the main window active", lambda: main.has_state("active"))
        desktop._atspi().Component.grab_focus(result.acc)
        desktop.wait_for("the focus in the result area", lambda: result.has_state("focused"))
        program.key("shift+F10")
        program.key(letter)
        window = program.window(title)
        desktop.wait_for(repr(title) + " active", lambda: window.has_state("active"))
    return main


def scenario(program, scaled, shots):
    open_windows(program)
    titles = (MAIN_TITLE, FORM2_TITLE, CURVE_TITLE)
    ids = {title: int(program.x_window(title)) for title in titles}

    # Each frame whole on the screen.
    for title in titles:
        desktop.wait_for(repr(title) + " wholly on the screen " + str(frame(program, title)),
                         lambda: on_screen(program, title))
    if not scaled:
        assert frame(program, MAIN_TITLE)[:2] == (273, 214), frame(program, MAIN_TITLE)
        assert frame(program, FORM2_TITLE)[:2] == (420, 226), frame(program, FORM2_TITLE)

    # Peers in one group: none transient for another, one leader.
    leaders = set()
    for title in titles:
        wid = program.x_window(title)
        transient = window_property(program, wid, "WM_TRANSIENT_FOR")
        assert "window id" not in transient, "%s: %s" % (title, transient)
        group = re.search(r"window id # of group leader: (0x[0-9a-f]+)",
                          window_property(program, wid, "WM_HINTS"))
        assert group, "%s has no window group" % title
        leaders.add(int(group.group(1), 16))
    assert len(leaders) == 1, leaders
    leader = leaders.pop()
    assert leader not in ids.values(), "the leader is the application's own window"
    client = re.search(r"window id # (0x[0-9a-f]+)",
                       window_property(program, program.x_window(MAIN_TITLE), "WM_CLIENT_LEADER"))
    assert client and int(client.group(1), 16) == leader, client

    # Activating a window brings it above the two others, whichever it is.
    for title in (MAIN_TITLE, FORM2_TITLE, MAIN_TITLE, CURVE_TITLE, MAIN_TITLE):
        program.xdotool("windowactivate", "--sync", program.x_window(title))

        def on_top():
            order = [w for w in stacking(program) if w in ids.values()]
            return order and order[-1] == ids[title]
        desktop.wait_for(repr(title) + " above the others", on_top)
        if shots and title != MAIN_TITLE:
            program.session.screenshot("%s-%s.png" % (shots, "forme" if title == FORM2_TITLE
                                                      else "courbe"))
    if shots:
        program.session.screenshot(shots + "-principale.png")

    # Alt+Tab from the main window brings the window used before it to the
    # front: « Courbe », activated last.
    program.key("alt+Tab")

    def courbe_on_top():
        active = re.search(r"# (0x[0-9a-f]+)",
                           program.session.xprop("-root", "_NET_ACTIVE_WINDOW"))
        order = [w for w in stacking(program) if w in ids.values()]
        return active and int(active.group(1), 16) == ids[CURVE_TITLE] and \
            order[-1] == ids[CURVE_TITLE]
    desktop.wait_for("Alt+Tab to bring « Courbe » to the front", courbe_on_top)

    # The error box belongs to the window that shows it: above it, modal.
    main = program.window(MAIN_TITLE)
    program.xdotool("windowactivate", "--sync", program.x_window(MAIN_TITLE))
    field = program.control(main, "text", "Coefficient a")
    desktop._atspi().Component.grab_focus(field.acc)
    desktop.wait_for("the focus in the field for a", lambda: field.has_state("focused"))
    program.key("ctrl+a")
    program.type("x")
    program.key("Return")
    box = program.window("Dazudozuv")
    box_id = int(program.x_window("Dazudozuv"))
    transient = window_property(program, program.x_window("Dazudozuv"), "WM_TRANSIENT_FOR")
    assert ("# 0x%x" % ids[MAIN_TITLE]) in transient, transient

    def box_above_main():
        order = stacking(program)
        return box_id in order and order.index(box_id) > order.index(ids[MAIN_TITLE])
    program.xdotool("windowactivate", "--sync", program.x_window(MAIN_TITLE))
    desktop.wait_for("the error box above the main window", box_above_main)
    program.xdotool("windowactivate", "--sync", program.x_window("Dazudozuv"))
    desktop.wait_for("the error box active", lambda: box.has_state("active"))
    program.key("Return")
    desktop.wait_for("the error box closed", lambda: not box.has_state("showing"))

    program.close_window(MAIN_TITLE)
    assert program.wait_exit() == 0


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[2] not in ("scaled", "unscaled"):
        sys.exit(__doc__)
    scaled = sys.argv[2] == "scaled"
    shots = sys.argv[3] if len(sys.argv) == 4 else None
    desktop.run(scenario, sys.argv[1], "window-manager-" + sys.argv[2], scaled, shots,
                env={"QT_SCALE_FACTOR": "2"} if scaled else {}, window_manager=True)


if __name__ == "__main__":
    main()
