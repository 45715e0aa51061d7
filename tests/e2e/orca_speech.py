"""End to end with a screen reader: Orca, Debian's screen reader, listens
to the real program while a user types 1, -3 and 2 and presses Enter, and
then opens "Forme modèle" from the result area's context menu. Orca must
speak the roots without the focus leaving the field, and the canonical form
as one sentence in reading order when its window opens, and again when the
window is focused after a new solve.

How Orca runs here, headless and silent:
- on the session's private X display, D-Bus session bus and accessibility
  bus (desktop.Session), with its own HOME and XDG directories, so that no
  settings of the machine's user are read or written;
- `orca -u PREFS --debug-file=PTY`: PREFS is a fresh settings directory
  whose user-settings.conf names silent_speech (copied beside it) as the
  speech-server factory. Orca writes each utterance to its debug file as
  "SPEECH OUTPUT: '...'" before handing it to that server, which drops it,
  so neither speech-dispatcher (which hangs without an audio device) nor
  any sound is needed;
- the debug file is the slave side of a pseudo-terminal, handed to Orca as
  an open descriptor (/dev/fd/N; a sandbox may forbid opening /dev/pts/N
  by its name from another process): Python writes a
  file that is a terminal line by line (a plain file would only be written
  in large blocks, or when Orca exits), and a thread reads every line from
  the master side as Orca writes it;
- Orca refuses to start while another process named "orca" of the same
  user runs (it asks pgrep); the test then fails with that message.

Usage: orca_speech.py PROGRAM
"""

import json
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import threading
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

MAIN_TITLE = "Dazudozuv Second Degr\u00e9  (ax\u00b2+bx+c)=0"
ROOTS = "La valeur de Delta est : 1. Le syst\u00e8me admet 2 solutions: sol1 = 1. et : sol2 = 2."
# a [ (X + b/2a)² - (b² - 4ac)/4a² ] for a = 1, b = -3, c = 2, read aloud.
FORMULA = "1 fois, crochet, X plus -3 sur 2, au carr\u00e9, moins 1 sur 4, crochet"

# The same after c = -4 and a new solve (the discriminant is now 25).
REFILLED = "1 fois, crochet, X plus -3 sur 2, au carr\u00e9, moins 25 sur 4, crochet"

SETTINGS = {
    "general": {
        "speechServerFactory": "silent_speech",
        "speechServerInfo": ["Silent", "silent"],
        "enableSpeech": True,
        "enableBraille": False,
        "enableSound": False,
        "enableTutorialMessages": False,
        "startingProfile": ["Default", "default"],
        "activeProfile": ["Default", "default"],
    },
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {},
}


class Orca:
    """Orca on the session, speaking into `self.spoken`."""

    def __init__(self, session):
        self.session = session
        self.home = os.path.join(session.runtime_dir, "orca-home")
        self.prefs = os.path.join(self.home, "orca-settings")
        os.makedirs(self.prefs)
        with open(os.path.join(self.prefs, "user-settings.conf"), "w") as f:
            json.dump(SETTINGS, f)
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "silent_speech.py"),
                    self.prefs)
        self.spoken = []
        self._lock = threading.Lock()
        self.process = None

    def __enter__(self):
        master, slave = pty.openpty()
        tty.setraw(slave)  # no echo, no line-ending translation
        env = dict(self.session.env, HOME=self.home, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        log = open(os.path.join(self.session.runtime_dir, "orca.log"), "wb")
        with log:
            self.process = subprocess.Popen(
                ["orca", "-u", self.prefs, "--debug-file=/dev/fd/%d" % slave],
                env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                pass_fds=(slave,), start_new_session=True)
        os.close(slave)
        self._reader = threading.Thread(target=self._read, args=(master,), daemon=True)
        self._reader.start()
        desktop.wait_for("Orca to start", self._ready, timeout=30)
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()

    def _read(self, master):
        pending = b""
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:  # the slave side closed: Orca has exited
                break
            if not chunk:
                break
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for line in lines:
                # SPEECH OUTPUT: 'text' {voice} or 'text' voice=NAME{voice}
                match = re.search(r"SPEECH OUTPUT: '(.*?)'(?= ?(?:\{| voice=|$))",
                                  line.decode("utf-8", "replace").rstrip("\r"))
                if match:
                    with self._lock:
                        self.spoken.append(match.group(1))
        os.close(master)

    def _ready(self):
        if self.process.poll() is not None:
            raise AssertionError("Orca exited with %d" % self.process.returncode)
        # Orca greets the user once it listens to the desktop.
        return bool(self.said())

    def said(self):
        with self._lock:
            return list(self.spoken)

    def wait_to_say(self, what, text, after=0, timeout=10.0):
        """Waits for an utterance that holds `text`, among those said after
        the first `after`; returns it."""
        return desktop.wait_for(
            "Orca to say %r (it said %r)" % (text, self.said()[after:]),
            lambda: next((u for u in self.said()[after:] if text in u), None), timeout)


def scenario(session, program, orca):
    window = program.focus(MAIN_TITLE)
    fields = [program.control(window, "text", "Coefficient " + n) for n in "abc"]
    result = program.control(window, "text", "R\u00e9sultat")
    desktop.wait_for("the focus in the field for a", lambda: fields[0].has_state("focused"))
    program.type_coefficients("1", "-3", "2")
    desktop.wait_for("the typed coefficients",
                     lambda: [f.text() for f in fields] == ["1", "-3", "2"])

    before = len(orca.said())
    program.key("Return")
    desktop.wait_for("six result lines", lambda: len(result.lines()) == 6)
    spoken = orca.wait_to_say("the roots", ROOTS, after=before)
    assert spoken.startswith("notification"), spoken
    assert fields[2].has_state("focused"), "the focus left the field for c"

    # A second solve is spoken again.
    before = len(orca.said())
    program.key("Return")
    orca.wait_to_say("the roots again", ROOTS, after=before)

    # "Forme modèle", from the result area's context menu.
    before = len(orca.said())
    program.click(result, button=3)
    program.key("f")  # "&Forme modèle", by its accelerator
    program.window("Forme mod\u00e8le")
    spoken = orca.wait_to_say("the canonical form", FORMULA, after=before)
    assert spoken.startswith("Forme mod\u00e8le dialog"), spoken

    # Back in the main window, a new c and a new solve; then the focus moves
    # to "Forme modèle" again, which fills it anew and speaks it anew.
    # (The field lies under "Forme modèle": it is focused the way a screen
    # reader moves the focus, not with a click.)
    program.focus(MAIN_TITLE)
    desktop._atspi().Component.grab_focus(fields[2].acc)
    desktop.wait_for("the focus in the field for c", lambda: fields[2].has_state("focused"))
    program.key("ctrl+a")
    program.type("-4")
    program.key("Return")
    desktop.wait_for("the new roots", lambda: "sol2 = 4" in result.lines())
    before = len(orca.said())
    program.focus("Forme mod\u00e8le")
    orca.wait_to_say("the new canonical form", REFILLED, after=before)

    program.close_window(MAIN_TITLE)
    code = program.wait_exit()
    assert code == 0, "exit code %d" % code


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with desktop.Session() as session:
        try:
            with Orca(session) as orca:
                with desktop.Program(session, [sys.argv[1]]) as program:
                    try:
                        scenario(session, program, orca)
                    finally:
                        print("Orca said:\n  " + "\n  ".join(orca.said()), file=sys.stderr)
        except BaseException:
            shot = os.path.join(desktop.tempfile.gettempdir(), "dazudozuv-orca-failure.png")
            session.screenshot(shot)
            print("screen at the failure: " + shot, file=sys.stderr)
            print(session.logs(), file=sys.stderr)
            raise
    print("ok")


if __name__ == "__main__":
    main()
