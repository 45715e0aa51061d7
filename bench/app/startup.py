"""Start-up time and peak memory of the program, side by side with a minimal
Qt dialog, on a private Xvfb display.

Usage: startup.py PROGRAM MINIMAL_DIALOG [RUNS]

Start-up is the time from starting the process to the X server mapping its
first top-level window, seen by a client listening on the root window, so
no polling interval blurs it. Peak memory is the process's maximum resident
set (wait4); the CPU time (user + system, to the exit after the close) is
shown too, as it varies less with the machine's load. The two programs run in turn, RUNS times each after one
unmeasured warm-up, and the medians are compared.
"""

import ctypes
import os
import select
import signal
import statistics
import subprocess
import sys
import time

# Closing a window the way the end-to-end tests do.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import desktop  # noqa: E402

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


class X:
    """A plain Xlib client that watches windows being mapped."""

    def __init__(self, display_name):
        lib = ctypes.CDLL("libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        lib.XPending.argtypes = [ctypes.c_void_p]
        lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        lib.XConnectionNumber.argtypes = [ctypes.c_void_p]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        self.lib = lib
        self.display_name = display_name
        self.display = lib.XOpenDisplay(display_name.encode())
        if not self.display:
            raise SystemExit("cannot open display " + display_name)
        self.root = lib.XDefaultRootWindow(self.display)
        lib.XSelectInput(self.display, self.root, SUBSTRUCTURE_NOTIFY_MASK)
        lib.XFlush(self.display)
        self.fd = lib.XConnectionNumber(self.display)

    def drain(self):
        event = XEvent()
        while self.lib.XPending(self.display):
            self.lib.XNextEvent(self.display, ctypes.byref(event))

    def wait_map(self, timeout):
        """The first normal top-level window mapped from now on, and when."""
        event = XEvent()
        deadline = time.monotonic() + timeout
        while True:
            while self.lib.XPending(self.display):
                self.lib.XNextEvent(self.display, ctypes.byref(event))
                if event.type == MAP_NOTIFY and not event.xmap.override_redirect:
                    return event.xmap.window, time.perf_counter()
            left = deadline - time.monotonic()
            if left <= 0:
                raise SystemExit("no window was mapped")
            select.select([self.fd], [], [], left)

    def close(self, window):
        """WM_DELETE_WINDOW, what the title bar's close box sends."""
        desktop.send_delete_window(self.display_name, window)


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        raise SystemExit("Xvfb did not start")
    return xvfb, ":" + number


def run_once(x, argv, env):
    """Seconds to the first mapped window, the peak RSS in KiB and the CPU
    seconds of the whole run."""
    x.drain()
    started = time.perf_counter()
    process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window, mapped = x.wait_map(timeout=30)
    x.close(window)
    deadline = time.monotonic() + 10
    while True:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid:
            break
        if time.monotonic() > deadline:
            process.kill()
            pid, status, usage = os.wait4(process.pid, 0)
            break
        time.sleep(0.01)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise SystemExit("%s exited with %d" % (argv[0], process.returncode))
    return mapped - started, usage.ru_maxrss, usage.ru_utime + usage.ru_stime


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    program, minimal = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) == 4 else 20
    xvfb, display = start_xvfb()
    try:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
        x = X(display)
        results = {program: [], minimal: []}
        for argv in results:
            run_once(x, [argv], env)  # warm-up: libraries and fonts into the page cache
        for _ in range(runs):
            for argv in results:
                results[argv].append(run_once(x, [argv], env))
    finally:
        os.killpg(xvfb.pid, signal.SIGTERM)
        xvfb.wait()

    def medians(samples):
        return (statistics.median(s[0] for s in samples) * 1000,
                statistics.median(s[1] for s in samples) / 1024,
                statistics.median(s[2] for s in samples) * 1000)

    def spreads(samples):
        """The interquartile range of each measure, in the units shown."""
        def iqr(values):
            q = statistics.quantiles(values, n=4)
            return q[2] - q[0]
        return (iqr([s[0] for s in samples]) * 1000, iqr([s[1] for s in samples]) / 1024,
                iqr([s[2] for s in samples]) * 1000)

    p, m = medians(results[program]), medians(results[minimal])
    print("%d interleaved runs each on Xvfb, medians (interquartile range)" % runs)
    print("%-16s %16s %16s %16s" % ("", "start (ms)", "peak (MiB)", "cpu (ms)"))
    for name, med, spread in (("program", p, spreads(results[program])),
                              ("minimal dialog", m, spreads(results[minimal]))):
        print("%-16s %16s %16s %16s" % (name, *("%.1f (%.1f)" % pair for pair in zip(med, spread))))
    print("%-16s %16.2f %16.2f %16.2f   (goals: 1.15, 1.20, 1.20)"
          % ("ratio", p[0] / m[0], p[1] / m[1], p[2] / m[2]))


if __name__ == "__main__":
    main()
