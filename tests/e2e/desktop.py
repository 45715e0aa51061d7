"""A private desktop session for driving the real program from outside.

Session starts its own X display (Xvfb), optionally a window manager
(openbox), D-Bus session bus and accessibility bus, and stops each of them by the PID it started it with. Program runs the
executable on that display; its windows are found through AT-SPI by role and
name, the way a screen reader sees them, and driven with xdotool keys, the way
a user types. Every wait polls every 50 ms up to an overall deadline.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

POLL = 0.05


class Timeout(AssertionError):
    pass


def wait_for(what, probe, timeout=10.0):
    """Returns probe()'s first true value, polling until `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout("timed out waiting for " + what)
        time.sleep(POLL)


def _read_line(fd, what, timeout=10.0):
    """Reads one line a daemon writes to the pipe `fd` once it is ready."""
    data = b""
    deadline = time.monotonic() + timeout
    os.set_blocking(fd, False)
    while not data.endswith(b"\n"):
        try:
            chunk = os.read(fd, 4096)
            if not chunk:
                raise AssertionError(what + " exited before it was ready")
            data += chunk
        except BlockingIOError:
            if time.monotonic() > deadline:
                raise Timeout("timed out waiting for " + what)
            time.sleep(POLL)
    os.close(fd)
    return data.decode().strip()


class Session:
    """Xvfb + D-Bus session bus + AT-SPI bus, private to this run."""

    def __init__(self, window_manager=False):
        self._window_manager = window_manager
        self._daemons = []
        self.runtime_dir = tempfile.mkdtemp(prefix="dazudozuv-e2e-")
        os.chmod(self.runtime_dir, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                                 "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env["XDG_RUNTIME_DIR"] = self.runtime_dir

    def __enter__(self):
        try:
            self._start_display()
            if self._window_manager:
                self._start_window_manager()
            self._start_session_bus()
            self._start_accessibility_bus()
        except BaseException:
            self.stop()
            raise
        # The client side (pyatspi) reads these when it first connects.
        os.environ.update({k: self.env[k] for k in
                           ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        return self

    def __exit__(self, *exc):
        self.stop()

    def _daemon(self, argv, pass_fds=()):
        # What a daemon says goes to a log, shown only when something fails.
        log = open(os.path.join(self.runtime_dir, os.path.basename(argv[0]) + ".log"), "wb")
        with log:
            process = subprocess.Popen(argv, env=self.env, pass_fds=pass_fds,
                                       stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                       start_new_session=True)
        self._daemons.append(process)
        return process

    def logs(self):
        """The daemons' output so far, for a failure report."""
        text = []
        for name in sorted(os.listdir(self.runtime_dir)):
            if name.endswith(".log"):
                with open(os.path.join(self.runtime_dir, name), errors="replace") as f:
                    text.append("--- %s\n%s" % (name, f.read()))
        return "\n".join(text)

    def _start_display(self):
        read, write = os.pipe()
        # -noreset: otherwise the server resets when its last client leaves,
        # and a program connecting at that moment fails.
        self._daemon(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24",
                      "-nolisten", "tcp", "-noreset"], pass_fds=(write,))
        os.close(write)
        self.env["DISPLAY"] = ":" + _read_line(read, "Xvfb")

    def _start_window_manager(self):
        """Debian's openbox: frames, stacking and activation as on a desktop."""
        self._daemon(["openbox", "--sm-disable"])
        wait_for("the window manager",
                 lambda: "window id" in self.xprop("-root", "_NET_SUPPORTING_WM_CHECK"))

    def xprop(self, *args):
        return subprocess.run(["xprop", *args], env=self.env, capture_output=True, text=True,
                              timeout=20).stdout

    def _start_session_bus(self):
        read, write = os.pipe()
        self._daemon(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write],
                     pass_fds=(write,))
        os.close(write)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = _read_line(read, "dbus-daemon")

    def _start_accessibility_bus(self):
        # Setting org.a11y.Status.IsEnabled is what turns Qt's bridge on.
        self._daemon(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"])

        def owned():
            # Asking the bus daemon, not org.a11y.Bus itself: calling that
            # name would start a second launcher.
            out = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                 "string:org.a11y.Bus"], env=self.env, capture_output=True, text=True)
            return "boolean true" in out.stdout

        wait_for("the accessibility bus", owned)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env,
                       capture_output=True, timeout=20)

    def stop(self):
        # Each daemon leads its own process group (start_new_session), which
        # also holds the helpers it started, such as the accessibility bus's
        # own dbus-daemon.
        for process in reversed(self._daemons):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        self._daemons.clear()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)


def _atspi():
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    return Atspi


class Node:
    """One accessible object, read fresh on every call."""

    def __init__(self, accessible):
        self.acc = accessible

    @property
    def role(self):
        return self.acc.get_role_name()

    @property
    def name(self):
        return self.acc.get_name()

    def children(self):
        return [Node(c) for c in
                (self.acc.get_child_at_index(i) for i in range(self.acc.get_child_count()))
                if c is not None]

    def walk(self):
        yield self
        for child in self.children():
            yield from child.walk()

    def find(self, role, name):
        """The first descendant with this role and name, or None."""
        for node in self.walk():
            if node.role == role and node.name == name:
                return node
        return None

    def find_all(self, role):
        return [node for node in self.walk() if node.role == role]

    def has_state(self, state):
        Atspi = _atspi()
        return self.acc.get_state_set().contains(getattr(Atspi.StateType, state.upper()))

    def text(self):
        text = self.acc.get_text_iface()
        return text.get_text(0, text.get_character_count())

    def lines(self):
        """The text's lines, without a final empty one."""
        lines = self.text().replace("\r\n", "\n").replace("\u2029", "\n").split("\n")
        while lines and lines[-1] == "":
            lines.pop()
        return lines

    def labels(self):
        """The names of the labels inside, in tree order."""
        return [node.name for node in self.find_all("label")]

    def centre(self):
        """The centre of the object on the screen, in X pixels."""
        Atspi = _atspi()
        box = self.acc.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
        return box.x + box.width // 2, box.y + box.height // 2

    def press(self):
        """Clicks a button through its action; returns at once, even when
        the click opens a modal box."""
        action = self.acc.get_action_iface()
        for i in range(action.get_n_actions()):
            if action.get_action_name(i) in ("Press", "press", "click"):
                action.do_action(i)
                return
        raise AssertionError("%s %r has no press action" % (self.role, self.name))


class Program:
    """The executable under test, on the session's display."""

    def __init__(self, session, argv, extra_env=None):
        self.session = session
        env = dict(session.env, QT_QPA_PLATFORM="xcb")
        env.update(extra_env or {})
        self.process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL)
        self.pid = self.process.pid
        self.app = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def accessible(self, timeout=10.0):
        """The program's AT-SPI application object, once it has appeared."""
        if self.app is None:
            Atspi = _atspi()

            def appear():
                if self.process.poll() is not None:
                    raise AssertionError("the program exited with %d" % self.process.returncode)
                desktop = Atspi.get_desktop(0)
                for i in range(desktop.get_child_count()):
                    app = desktop.get_child_at_index(i)
                    if app is not None and app.get_process_id() == self.pid:
                        return app
                return None

            app = wait_for("the program on the accessibility bus", appear, timeout)
            app.set_cache_mask(Atspi.Cache.NONE)  # names and states read fresh
            self.app = Node(app)
        return self.app

    def window(self, title, timeout=10.0):
        """A top-level window, found by its title once it is shown."""
        return wait_for("the window " + repr(title),
                        lambda: next((w for w in self.accessible(timeout).children()
                                      if w.name == title and w.has_state("showing")), None),
                        timeout)

    def control(self, window, role, name, timeout=10.0):
        return wait_for("%s %r" % (role, name), lambda: window.find(role, name), timeout)

    def x_window(self, title, timeout=10.0):
        """The X id of the program's mapped window with this title."""
        def search():
            out = self.xdotool("search", "--onlyvisible", "--pid", str(self.pid), check=False)
            for wid in out.split():
                if self.xdotool("getwindowname", wid, check=False).rstrip("\n") == title:
                    return wid
            return None
        return wait_for("the X window " + repr(title), search, timeout)

    def focus(self, title, timeout=10.0):
        """Gives a window the keyboard focus, as a window manager would on a
        click, and waits until the program sees it active."""
        node = self.window(title, timeout)
        self.xdotool("windowfocus", "--sync", self.x_window(title, timeout))
        wait_for(repr(title) + " active", lambda: node.has_state("active"), timeout)
        return node

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.session.env,
                                capture_output=True, text=True, timeout=20)
        if check and result.returncode != 0:
            raise AssertionError("xdotool %s failed: %s" % (" ".join(args), result.stderr))
        return result.stdout

    def type(self, text):
        # "--": a text such as "-3" is not an option.
        self.xdotool("type", "--delay", "20", "--", text)

    def key(self, *keys):
        self.xdotool("key", "--delay", "20", *keys)

    def type_coefficients(self, a, b, c):
        """Types the three coefficients from the field for a, with Tab
        between them; the focus stays in the field for c."""
        self.type(a)
        self.key("Tab")
        self.type(b)
        self.key("Tab")
        self.type(c)

    def click(self, node, button=1):
        """Moves the pointer to the object's centre and clicks there; button 3
        opens a context menu."""
        x, y = node.centre()
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", str(button))

    def assert_peer_of(self, title, main_title):
        """The window is a peer of the main window: transient for no window
        (a window transient for another stays above it), in the same window
        group."""
        wid = self.x_window(title)
        hints = self.session.xprop("-id", wid, "WM_TRANSIENT_FOR", "WM_HINTS")
        assert "WM_TRANSIENT_FOR(WINDOW)" not in hints, hints
        main_hints = self.session.xprop("-id", self.x_window(main_title), "WM_HINTS")
        group = re.search(r"group leader: (0x[0-9a-f]+)", hints)
        assert group and group.group(0) in main_hints, (hints, main_hints)

    def close_window(self, title):
        """Sends WM_DELETE_WINDOW, what the title bar's close box does."""
        send_delete_window(self.session.env["DISPLAY"], int(self.x_window(title)))

    def wait_exit(self, timeout=10.0):
        wait_for("the program to exit", lambda: self.process.poll() is not None, timeout)
        return self.process.returncode


def run(scenario, program_path, name, *args, env=None, window_manager=False):
    """Runs scenario(program, *args) against the program in a fresh session
    (under openbox with `window_manager`, with `env` added to the program's
    environment); on a failure, saves a screenshot and prints the daemons'
    logs."""
    with Session(window_manager) as session:
        with Program(session, [program_path], env) as program:
            try:
                scenario(program, *args)
            except BaseException:
                shot = os.path.join(tempfile.gettempdir(), "dazudozuv-%s-failure.png" % name)
                session.screenshot(shot)
                print("screen at the failure: " + shot, file=sys.stderr)
                print(session.logs(), file=sys.stderr)
                raise
    print("ok")


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def send_delete_window(display_name, window):
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise AssertionError("cannot open display " + display_name)
    try:
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        if not x11.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
            raise AssertionError("XSendEvent failed")
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)
