"""A client that listens to every event of the accessibility bus, as a screen reader does, and
counts them: the other end of bench_accessibility_events. Prints "ready" once listening and the
count when ended by SIGTERM. With --switch-on-only it turns accessibility on and ends, leaving
the bus with nobody listening."""

import signal
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)

if sys.argv[1:] == ["--switch-on-only"]:
    sys.exit(0)

import pyatspi  # noqa: E402

heard = [0]


def hear(_event):
    heard[0] += 1


for kind in ("object:", "window:", "focus:"):
    pyatspi.Registry.registerEventListener(hear, kind)


def end(*_):
    print("events heard:", heard[0], flush=True)
    sys.exit(0)


signal.signal(signal.SIGTERM, end)
print("ready", flush=True)
context = GLib.MainContext.default()
while True:
    context.iteration(True)
