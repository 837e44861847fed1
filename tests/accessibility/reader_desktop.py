"""What the reader tests share: a private desktop (its own home, D-Bus session, accessibility
bus and X server, with or without a window manager), the utility started on it against the boot
loader's double, and keys pressed as a person presses them. A reader's own library is imported by
each test after the desktop is up, as a reader starts after the desktop."""

import os
import shutil
import subprocess
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

APP_NAME = "M640 Upgrade"
IMAGE_NAME = "M640-ZARV-PH-Z103-0-V4_8_0.bin"
IMAGE_SIZE = 4409453 + 4321
PORT = 7
# Generous bounds, not timings: the machine may be loaded.
STEP_LIMIT = 120
UPGRADE_LIMIT = 300
_SESSION_MARK = "VO_READER_DESKTOP_SESSION"


def enter_private_session(scratch):
    """Runs this script again inside a D-Bus session of its own, with a home and runtime folder of
    its own: the accessibility bus's socket and a reader's settings are kept there, so tests
    running side by side never meet. Returns (in the new session) once the session is up."""
    if os.environ.get(_SESSION_MARK) == scratch:
        return
    home = os.path.join(scratch, "home")
    shutil.rmtree(home, ignore_errors=True)
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime,
               XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CACHE_HOME=os.path.join(home, "cache"),
               GSETTINGS_BACKEND="memory", **{_SESSION_MARK: scratch})
    for name in ("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "VO_HEADLESS",
                 "NO_AT_BRIDGE"):
        env.pop(name, None)
    command = ["dbus-run-session", "--", sys.executable, "-W", "ignore::DeprecationWarning"]
    os.execvpe("dbus-run-session", command + sys.argv, env)


def _launcher(method, *arguments, interface="org.a11y.Bus", reply=None):
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    return session.call_sync("org.a11y.Bus", "/org/a11y/bus", interface, method,
                             GLib.Variant(*arguments) if arguments else None,
                             GLib.VariantType(reply) if reply else None,
                             Gio.DBusCallFlags.NONE, 10000, None)


def start_accessibility_bus():
    """What a desktop does at login: the launcher runs and its bus is up, with assistive
    technology off until someone turns it on."""
    _launcher("GetAddress", reply="(s)")


def set_accessibility(on, what="IsEnabled"):
    """The desktop's switch (IsEnabled) or the one a reader sets (ScreenReaderEnabled)."""
    _launcher("Set", "(ssv)", ("org.a11y.Status", what, GLib.Variant("b", on)),
              interface="org.freedesktop.DBus.Properties")


def pump(seconds=0.0):
    """Lets this process's connections deliver what they received for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= deadline:
            return
        time.sleep(0.01)


def wait_until(ready, limit, what):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        pump()
        value = ready()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


class XDisplay:
    """A private X server; with a window manager when asked, which gives new windows the focus."""

    def __init__(self, window_manager=None):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                        "1280x1024x24", "-nolisten", "tcp"],
                                       pass_fds=[write_end])
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            self.name = ":" + numbers.readline().strip()
        self.manager = None
        if window_manager:
            self.manager = subprocess.Popen([window_manager], env=self.env(),
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until(self._managed, STEP_LIMIT, window_manager + " to take the display")

    def env(self, **more):
        return dict(os.environ, DISPLAY=self.name, **more)

    def _managed(self):
        root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env(),
                              capture_output=True, text=True).stdout
        return "window id" in root

    def close(self):
        for process in (self.manager, self.server):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()

    def window_id(self, title):
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                             env=self.env(), capture_output=True, text=True).stdout.split()
        return ids[-1] if ids else None

    def window_geometry(self, title):
        """The X window's place and size, as the X server has it."""
        wid = self.window_id(title)
        if wid is None:
            return None
        shape = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid],
                               env=self.env(), capture_output=True, text=True).stdout
        values = dict(line.split("=", 1) for line in shape.split())
        return (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))

    def focus(self, title):
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window_id(title)],
                       env=self.env(), check=True)

    def press(self, *keys):
        """Keys as the keyboard sends them, to whichever window has the focus."""
        subprocess.run(["xdotool", "key", "--delay", "100"] + list(keys), env=self.env(),
                       check=True)

    def drag(self, start, end):
        """The pointer pressed at one place, moved in steps and released at another."""
        steps = []
        for i in range(1, 6):
            x = start[0] + (end[0] - start[0]) * i // 5
            y = start[1] + (end[1] - start[1]) * i // 5
            steps += ["mousemove", "--sync", str(x), str(y), "sleep", "0.1"]
        subprocess.run(["xdotool", "mousemove", "--sync", str(start[0]), str(start[1]),
                        "mousedown", "1", "sleep", "0.2"] + steps + ["mouseup", "1"],
                       env=self.env(), check=True)


class Tools:
    """The programs a run needs, as the build made them."""

    def __init__(self, app, make_image, loader_double, scratch):
        self.app = os.path.abspath(app)
        self.make_image = os.path.abspath(make_image)
        self.loader_double = os.path.abspath(loader_double)
        self.scratch = os.path.abspath(scratch)


class UtilityRun:
    """The utility and, when asked, the phone's double on a pseudo-terminal."""

    def __init__(self, tools, display, name, environment=None, phone=True):
        self.dir = os.path.join(tools.scratch, name)
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(os.path.join(self.dir, "ports"))
        image = os.path.join(self.dir, IMAGE_NAME)
        subprocess.run([tools.make_image, str(IMAGE_SIZE), image, "20260612"], check=True)
        self.phone = None
        if phone:
            # The double ends with status 0 only once it received the image byte for byte.
            self.phone = subprocess.Popen(
                [tools.loader_double, "--dir", os.path.join(self.dir, "ports"), "--port",
                 str(PORT), "--code", "7", "--host-timeout",
                 str((3 * STEP_LIMIT + UPGRADE_LIMIT) * 1000), "--expect", image],
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            wait_until(lambda: os.path.exists(os.path.join(self.dir, "ports", "com%d" % PORT)),
                       STEP_LIMIT, "the double's port")
        env = display.env(SERIAL_PORT_DIR=os.path.join(self.dir, "ports"),
                          **(environment or {}))
        env.pop("VO_HEADLESS", None)
        self.log = open(os.path.join(self.dir, "app.log"), "w")
        self.app = subprocess.Popen([tools.app], cwd=self.dir, env=env, stdout=self.log,
                                    stderr=subprocess.STDOUT)

    def phone_status(self):
        output, _ = self.phone.communicate(timeout=STEP_LIMIT)
        return self.phone.returncode, output

    def stop(self):
        for process in (self.app, self.phone):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        self.log.close()
