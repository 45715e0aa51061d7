"""End to end, on a real X display, read as a screen reader reads it: after
a solve of 1, -3 and 2, the user opens "Étude du trinôme" from the result
area's context menu with the menu key and T. Through AT-SPI the window's
content reads in order as the lines of the study, and each of its two
tables is a table of two rows whose first cells are "x" and "f(x)"; Ctrl+C
puts the same lines on the clipboard. A second solve while it is open is
followed; Escape hides it, and it opens again from the main window's
background menu.

Usage: study.py PROGRAM
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

MAIN_TITLE = "Dazudozuv Second Degr\u00e9  (ax\u00b2+bx+c)=0"
STUDY_TITLE = "\u00c9tude du trin\u00f4me"
# The study of 1, -3, 2 as it is read, tables row by row, cells by tabs;
# {0} is the decimal separator of the session's regional setting.
STUDY = """\
\u00c9tude du trin\u00f4me f(x) = x\u00b2 \u2212 3x + 2
a = 1 ; b = \u22123 ; c = 2
\u0394 = b\u00b2 \u2212 4ac = (\u22123)\u00b2 \u2212 4 \u00d7 1 \u00d7 2 = 1
\u0394 > 0 : deux racines r\u00e9elles distinctes.
x\u2081 = (\u2212b \u2212 \u221a\u0394)/(2a) = (3 \u2212 1)/2 = 1
x\u2082 = (\u2212b + \u221a\u0394)/(2a) = (3 + 1)/2 = 2
Somme des racines : x\u2081 + x\u2082 = \u2212b/a = 3 ; produit : x\u2081 \u00d7 x\u2082 = c/a = 2
Forme d\u00e9velopp\u00e9e : f(x) = x\u00b2 \u2212 3x + 2
Forme canonique : f(x) = (x \u2212 3/2)\u00b2 \u2212 1/4
\u03b1 = \u2212b/(2a) = 3/2 \u2248 1{0}5
\u03b2 = f(\u03b1) = \u2212\u0394/(4a) = \u22121/4 \u2248 \u22120{0}25
Forme factoris\u00e9e : f(x) = (x \u2212 1)(x \u2212 2)
Sommet : S(3/2 ; \u22121/4) ; axe de sym\u00e9trie : x = 3/2
Minimum : \u22121/4, atteint en x = 3/2
Tableau de signes :
x\t\u2212\u221e\t\t1\t\t2\t\t+\u221e
f(x)\t\t+\t0\t\u2212\t0\t+\t
Tableau de variations :
x\t\u2212\u221e\t\t3/2\t\t+\u221e
f(x)\t\td\u00e9cro\u00eet\t\u22121/4\tcro\u00eet\t
"""


def read_aloud(node):
    """The labels' names and the tables' cells, in tree order."""
    if node.role == "label":
        return [node.name]
    if node.role == "table":
        table = desktop._atspi().Table
        return ["\t".join(table.get_accessible_at(node.acc, r, c).get_name()
                          for c in range(table.get_n_columns(node.acc)))
                for r in range(table.get_n_rows(node.acc))]
    return [line for child in node.children() for line in read_aloud(child)]


def tables(window):
    """Each table's name, number of rows and first cells."""
    found = []
    table = desktop._atspi().Table
    for node in window.find_all("table"):
        rows = table.get_n_rows(node.acc)
        found.append((node.name, rows,
                      [table.get_accessible_at(node.acc, r, 0).get_name() for r in range(rows)]))
    return found


def open_from_menu(program, key_before):
    def mapped():
        return set(program.xdotool("search", "--onlyvisible", "--pid", str(program.pid),
                                   check=False).split())
    before = mapped()
    program.key(key_before)
    desktop.wait_for("the context menu", lambda: mapped() - before)
    program.key("t")
    return program.window(STUDY_TITLE)


def scenario(program):
    main = program.focus(MAIN_TITLE)
    result = program.control(main, "text", "R\u00e9sultat")
    desktop.wait_for("the focus in the field for a",
                     lambda: program.control(main, "text", "Coefficient a").has_state("focused"))
    program.type_coefficients("1", "-3", "2")
    program.key("Return")
    desktop.wait_for("the two roots", lambda: len(result.lines()) == 6)
    program.key("Tab", "Tab", "Tab", "Tab")
    desktop.wait_for("the focus in the result area", lambda: result.has_state("focused"))

    window = open_from_menu(program, "Menu")
    read = desktop.wait_for("the study read", lambda: read_aloud(window) or None)
    assert read in (STUDY.format(",").splitlines(), STUDY.format(".").splitlines()), \
        "\n".join(read)
    assert tables(window) == [("Tableau de signes", 2, ["x", "f(x)"]),
                              ("Tableau de variations", 2, ["x", "f(x)"])], tables(window)

    # Ctrl+C copies the same lines, the arrows as arrows.
    program.key("ctrl+c")
    copied = desktop.wait_for("the study on the clipboard", lambda: subprocess.run(
        ["xclip", "-o", "-selection", "clipboard"], env=program.session.env,
        capture_output=True, text=True, timeout=5).stdout or None)
    arrows = STUDY.replace("d\u00e9cro\u00eet", "\u2198").replace("cro\u00eet", "\u2197")
    assert copied in (arrows.format(","), arrows.format(".")), copied

    # A new solve is followed while the window is open.
    program.focus(MAIN_TITLE)
    program.key("Tab", "Tab", "Tab")  # from the result area to the field for c
    program.key("ctrl+a")
    program.type("1")
    program.key("Return")
    desktop.wait_for("the study of 1, -3, 1",
                     lambda: read_aloud(window)[0] == "\u00c9tude du trin\u00f4me f(x) = "
                     "x\u00b2 \u2212 3x + 1")
    assert [rows for _, rows, _ in tables(window)] == [2, 2]

    program.focus(STUDY_TITLE)
    program.key("Escape")
    desktop.wait_for("the study hidden", lambda: not window.has_state("showing"))
    program.focus(MAIN_TITLE)
    program.key("Tab")  # from the field for c to Ré-initialiser
    window = open_from_menu(program, "shift+F10")
    assert window.has_state("showing")
    program.close_window(MAIN_TITLE)
    code = program.wait_exit()
    assert code == 0, "exit code %d" % code


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    desktop.run(scenario, sys.argv[1], "e2e-study")


if __name__ == "__main__":
    main()
