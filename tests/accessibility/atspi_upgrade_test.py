"""A screen reader's view of the utility: a real accessibility client (pyatspi) drives a whole
upgrade against the boot-loader double without touching mouse or keyboard, then looks at the same
window at twice the density. Run inside one private D-Bus session (dbus-run-session) with its own
X server; the accessibility bus and registry are the desktop's own (at-spi2-core).

usage: atspi_upgrade_test.py M640_UPGRADE MAKE_IMAGE LOADER_DOUBLE WINDOW_SHOT PICTURE_COMPARE
                             SCRATCH_DIR ARTIFACT_DIR
"""

import os
import shutil
import subprocess
import sys
import time
import unittest

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

APP, MAKE_IMAGE, LOADER_DOUBLE, WINDOW_SHOT, PICTURE_COMPARE, SCRATCH, ARTIFACTS = sys.argv[1:8]
del sys.argv[1:8]

APP_NAME = "M640 Upgrade"
IMAGE_NAME = "M640-ZARV-PH-Z103-0-V4_8_0.bin"
IMAGE_SIZE = 4409453 + 4321
PORT = 7
# Generous bounds, not timings: the machine may be loaded.
STEP_LIMIT = 120
UPGRADE_LIMIT = 300


def turn_accessibility_on():
    """What a desktop does when its accessibility setting is on: the launcher runs and says so."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                      GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None)
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                             GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, 10000, None)


def start_x_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp"], pass_fds=[write_end])
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        display = ":" + numbers.readline().strip()
    return server, display


turn_accessibility_on()
X_SERVER, DISPLAY = start_x_server()
import pyatspi  # noqa: E402  (after the bus is up, as a reader starts after the desktop)


def pump(seconds=0.0):
    """Lets the client's connection deliver events for a while."""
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


def safe(read, default=None):
    try:
        return read()
    except Exception:  # a window going away answers with an error
        return default


def find_application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and safe(lambda: app.name) == APP_NAME:
            return app
    return None


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def tree_table(node, depth=0):
    rows = [(depth, node.getRoleName(), node.name)]
    for child in children(node):
        rows.extend(tree_table(child, depth + 1))
    return rows


def by_role_and_name(node, role, name):
    for child in children(node):
        if child.getRole() == role and child.name == name:
            return child
        found = by_role_and_name(child, role, name)
        if found is not None:
            return found
    return None


def click(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert "click" in names, names
    assert action.doAction(names.index("click"))


def extents(node, coords=pyatspi.DESKTOP_COORDS):
    box = node.queryComponent().getExtents(coords)
    return (box.x, box.y, box.width, box.height)


def window_shot(title, name):
    """The window's picture as the X server shows it, kept with the build's artifacts."""
    os.makedirs(ARTIFACTS, exist_ok=True)
    path = os.path.join(ARTIFACTS, name + ".png")
    subprocess.run([WINDOW_SHOT, "--settle", "20", window_id(title), path],
                   env=dict(os.environ, DISPLAY=DISPLAY), check=True, capture_output=True)
    return path


def press_keys(title, *keys):
    env = dict(os.environ, DISPLAY=DISPLAY)
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id(title)], env=env, check=True)
    subprocess.run(["xdotool", "key", "--delay", "100"] + list(keys), env=env, check=True)


def same_part(picture, box, reference, keep=False):
    """Whether a part of a picture equals the reference; with keep, the part becomes it."""
    env = dict(os.environ)
    if keep:
        env["VO_UPDATE_REFERENCES"] = "1"
    result = subprocess.run([PICTURE_COMPARE, picture] + [str(v) for v in box] + [reference],
                            env=env, capture_output=True, text=True)
    return result.returncode == 0


def window_id(title):
    env = dict(os.environ, DISPLAY=DISPLAY)
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=env,
                         capture_output=True, text=True).stdout.split()
    return ids[-1] if ids else None


def window_geometry(title):
    """The X window's place and size, as the X server has it."""
    env = dict(os.environ, DISPLAY=DISPLAY)
    wid = window_id(title)
    if wid is None:
        return None
    shape = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], env=env,
                           capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in shape.split())
    return (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))


class Events:
    """Every event of the kinds a reader follows, with what the source said when it arrived."""

    KINDS = ["object:text-changed:insert", "object:state-changed:enabled",
             "object:property-change:accessible-value", "window:activate", "focus:",
             "object:state-changed:focused"]

    def __init__(self):
        self.seen = []
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self.hear, kind)

    def close(self):
        for kind in self.KINDS:
            pyatspi.Registry.deregisterEventListener(self.hear, kind)

    def hear(self, event):
        source = event.source
        self.seen.append({
            "type": str(event.type),
            "detail1": event.detail1,
            "data": event.any_data,
            "role": safe(source.getRole),
            "name": safe(lambda: source.name),
            "description": safe(lambda: source.description),
            "enabled": safe(lambda: source.getState().contains(pyatspi.STATE_ENABLED)),
            "value": safe(lambda: source.queryValue().currentValue),
            "maximum": safe(lambda: source.queryValue().maximumValue),
        })

    def of(self, prefix):
        return [e for e in self.seen if e["type"].startswith(prefix)]


class UtilityRun:
    """The utility and, when asked, the phone's double on a pseudo-terminal."""

    def __init__(self, name, environment=None, phone=True):
        self.dir = os.path.join(SCRATCH, name)
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(os.path.join(self.dir, "ports"))
        image = os.path.join(self.dir, IMAGE_NAME)
        subprocess.run([MAKE_IMAGE, str(IMAGE_SIZE), image, "20260612"], check=True)
        self.phone = None
        if phone:
            self.phone = subprocess.Popen(
                [LOADER_DOUBLE, "--dir", os.path.join(self.dir, "ports"), "--port", str(PORT), "--code", "7",
                 "--host-timeout", str((3 * STEP_LIMIT + UPGRADE_LIMIT) * 1000), "--expect",
                 image], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            wait_until(lambda: os.path.exists(os.path.join(self.dir, "ports", "com%d" % PORT)),
                       STEP_LIMIT, "the double's port")
        env = dict(os.environ, DISPLAY=DISPLAY,
                   SERIAL_PORT_DIR=os.path.join(self.dir, "ports"), **(environment or {}))
        env.pop("VO_HEADLESS", None)
        self.log = open(os.path.join(self.dir, "app.log"), "w")
        self.app = subprocess.Popen([APP], cwd=self.dir, env=env, stdout=self.log,
                                    stderr=subprocess.STDOUT)

    def stop(self):
        for process in (self.app, self.phone):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        self.log.close()


def main_window(app):
    return wait_until(lambda: next((w for w in children(app)
                                    if w.getRole() == pyatspi.ROLE_FRAME), None),
                      STEP_LIMIT, "the main window in the tree")


class UpgradeByAccessibility(unittest.TestCase):
    # What a reader lists: depth, role, name.
    EXPECTED_TREE = [
        (0, "application", APP_NAME),
        (1, "frame", "Zarv M640 Firmware Upgrade Utility"),
        (2, "label", "Execute"),
        (2, "label", "Instruction manual and message"),
        (2, "progress bar", ""),
        (2, "text", "Instruction manual and message"),
        (3, "scroll bar", ""),
        (2, "push button", "Upgrade"),
        (2, "push button", "Quit"),
    ]

    def test_a_whole_upgrade_through_accessibility_alone(self):
        run = UtilityRun("upgrade")
        events = Events()
        try:
            app = wait_until(find_application, STEP_LIMIT, "the application on the desktop")
            frame = main_window(app)
            self.assertEqual(tree_table(app), self.EXPECTED_TREE)

            pane = by_role_and_name(frame, pyatspi.ROLE_TEXT, "Instruction manual and message")
            text = pane.queryText()
            introduction = text.getText(0, -1)
            self.assertIn("●Introduction:\nWelcome to the Firmware Upgrade Utility", introduction)
            self.assertEqual(text.characterCount, len(introduction))
            line = text.getTextAtOffset(introduction.index("Welcome"),
                                        pyatspi.TEXT_BOUNDARY_LINE_START)
            self.assertTrue(line[0].startswith("Welcome to the Firmware Upgrade Utility"), line)

            upgrade = by_role_and_name(frame, pyatspi.ROLE_PUSH_BUTTON, "Upgrade")
            quit_button = by_role_and_name(frame, pyatspi.ROLE_PUSH_BUTTON, "Quit")
            self.assertTrue(upgrade.getState().contains(pyatspi.STATE_ENABLED))
            self.assertTrue(upgrade.getState().contains(pyatspi.STATE_FOCUSABLE))
            click(upgrade)

            alert = wait_until(lambda: next((w for w in children(app)
                                             if w.getRole() == pyatspi.ROLE_ALERT), None),
                               UPGRADE_LIMIT, "the box at the end of the upgrade")
            pump(0.5)
            self.assertEqual(alert.description, "Upgrade Complete.")
            self.assertTrue(alert.getState().contains(pyatspi.STATE_MODAL))
            self.assertEqual([(c.getRoleName(), c.name) for c in children(alert)],
                             [("label", "Upgrade Complete."), ("push button", "OK")])

            # The pane's new lines arrived one insertion at a time, readable as they came.
            inserted = "".join(e["data"] for e in events.of("object:text-changed:insert")
                               if e["role"] == pyatspi.ROLE_TEXT)
            for expected in ("Begin to detect the COM port,Please wait the moment!",
                             "Detect the COM port7", "Transmit the data is success:"):
                self.assertIn(expected, inserted)
            self.assertIn(inserted.split("\n")[-2] if inserted.endswith("\n") else
                          inserted.split("\n")[-1], pane.queryText().getText(0, -1))

            # The box announced itself: its activation came with its message readable.
            activations = [e for e in events.of("window:activate")
                           if e["role"] == pyatspi.ROLE_ALERT]
            self.assertTrue(activations, events.of("window:activate"))
            self.assertEqual(activations[-1]["description"], "Upgrade Complete.")

            # While the phone was written, "Upgrade" said it could not be pressed.
            disabled = [e for e in events.of("object:state-changed:enabled")
                        if e["name"] == "Upgrade" and e["detail1"] == 0]
            self.assertTrue(disabled, events.of("object:state-changed:enabled"))
            self.assertFalse(disabled[0]["enabled"])

            # The bar's position as the transfer went, up to its end, where the window sets it
            # back to the start. The window announces the bar at most once a display frame and
            # answers a reader only between port accesses, and a reader reads the value when it
            # comes to the event: a transfer as fast as the double's gives a few rising values
            # (some read only after the end, as the start again), not one per block.
            moves = [e for e in events.of("object:property-change:accessible-value")
                     if e["role"] == pyatspi.ROLE_PROGRESS_BAR]
            values = [m["value"] for m in moves]
            self.assertGreaterEqual(len(values), 3, values)
            maximum = moves[-1]["maximum"]
            self.assertTrue(all(0 <= value <= maximum for value in values), values)
            self.assertEqual(values[-1], 0, values)
            # Before the first block the bar is still being given its range; from the first
            # block's position on, what a reader hears rises until the end.
            transfer = [value for value in values[:values.index(max(values)) + 1] if value > 1]
            self.assertTrue(transfer, values)
            self.assertEqual(transfer, sorted(transfer), values)

            click(by_role_and_name(alert, pyatspi.ROLE_PUSH_BUTTON, "OK"))
            wait_until(lambda: all(safe(w.getRole) != pyatspi.ROLE_ALERT
                                   for w in children(app)), STEP_LIMIT, "the box to go")
            self.assertIsNone(run.app.poll(), "answering the box ended the utility")

            click(quit_button)
            status = run.app.wait(STEP_LIMIT)
            self.assertEqual(status, 0)
            phone_output, _ = run.phone.communicate(timeout=STEP_LIMIT)
            self.assertEqual(run.phone.returncode, 0, phone_output)
        finally:
            events.close()
            run.stop()

    def test_extents_at_twice_the_density_are_the_windows_pixels(self):
        sizes = {}
        for scale in ("1", "2"):
            run = UtilityRun("scale" + scale, {"VO_SCALE": scale}, phone=False)
            try:
                app = wait_until(find_application, STEP_LIMIT, "the application")
                frame = main_window(app)
                geometry = wait_until(lambda: window_geometry(frame.name), STEP_LIMIT,
                                      "the X window")
                pump(0.5)
                self.assertEqual(extents(frame), window_geometry(frame.name))
                upgrade = by_role_and_name(frame, pyatspi.ROLE_PUSH_BUTTON, "Upgrade")
                button = extents(upgrade)
                # Inside the frame, and the size the description gives times the density.
                self.assertTrue(geometry[0] <= button[0] and
                                button[0] + button[2] <= geometry[0] + geometry[2])
                self.assertTrue(geometry[1] <= button[1] and
                                button[1] + button[3] <= geometry[1] + geometry[3])
                sizes[scale] = button[2:]

                # Focus moved by the reader shows on the skinned button: its face with the
                # focus differs from its face without.
                quit_button = by_role_and_name(frame, pyatspi.ROLE_PUSH_BUTTON, "Quit")
                self.assertTrue(upgrade.queryComponent().grabFocus())
                wait_until(lambda: upgrade.getState().contains(pyatspi.STATE_FOCUSED),
                           STEP_LIMIT, "the focus on \"Upgrade\"")
                face = extents(upgrade, pyatspi.WINDOW_COORDS)
                focused = window_shot(frame.name, "accessibility_upgrade_focused_%sx" % scale)
                reference = os.path.join(run.dir, "focused_face.png")
                self.assertTrue(same_part(focused, face, reference, keep=True))
                self.assertTrue(quit_button.queryComponent().grabFocus())
                wait_until(lambda: not upgrade.getState().contains(pyatspi.STATE_FOCUSED),
                           STEP_LIMIT, "the focus to leave \"Upgrade\"")
                unfocused = window_shot(frame.name, "accessibility_quit_focused_%sx" % scale)
                self.assertFalse(same_part(unfocused, face, reference),
                                 "the focus does not show on the button at %sx" % scale)

                # Tab goes round "Upgrade", "Quit" and the pane, as a reader follows it.
                if scale == "1":
                    pane = by_role_and_name(frame, pyatspi.ROLE_TEXT,
                                            "Instruction manual and message")
                    self.assertTrue(upgrade.queryComponent().grabFocus())
                    for expected in (quit_button, pane, upgrade):
                        press_keys(frame.name, "Tab")
                        wait_until(lambda: expected.getState().contains(pyatspi.STATE_FOCUSED),
                                   STEP_LIMIT, "Tab to reach " + expected.getRoleName())

                # The frame's caption buttons are its actions; at 2x its "close" ends the
                # utility, at 1x "Quit" does.
                frame_actions = frame.queryAction()
                names = [frame_actions.getName(i) for i in range(frame_actions.nActions)]
                self.assertEqual(names, ["minimize", "maximize", "close"])
                if scale == "2":
                    self.assertTrue(frame_actions.doAction(names.index("close")))
                else:
                    click(quit_button)
                self.assertEqual(run.app.wait(STEP_LIMIT), 0)
            finally:
                run.stop()
        self.assertEqual(sizes["1"], (184, 41))
        self.assertEqual(sizes["2"], (368, 82))


if __name__ == "__main__":
    try:
        unittest.main(verbosity=2)
    finally:
        X_SERVER.kill()
