"""A screen reader's view of the utility: a real accessibility client (pyatspi) drives a whole
upgrade against the boot-loader double without touching mouse or keyboard, then looks at the same
window at twice the density, and once more with the reader turned on after the utility started.
Runs in a private desktop of its own (reader_desktop.py); the accessibility bus and registry are
the desktop's own (at-spi2-core).

usage: atspi_upgrade_test.py M640_UPGRADE MAKE_IMAGE LOADER_DOUBLE WINDOW_SHOT PICTURE_COMPARE
                             SCRATCH_DIR ARTIFACT_DIR
"""

import os
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # nothing written beside the sources
from reader_desktop import (  # noqa: E402
    APP_NAME, STEP_LIMIT, UPGRADE_LIMIT, Tools, UtilityRun, XDisplay, enter_private_session,
    pump, set_accessibility, start_accessibility_bus, wait_until)

APP, MAKE_IMAGE, LOADER_DOUBLE, WINDOW_SHOT, PICTURE_COMPARE, SCRATCH, ARTIFACTS = sys.argv[1:8]
enter_private_session(SCRATCH)
del sys.argv[1:8]
TOOLS = Tools(APP, MAKE_IMAGE, LOADER_DOUBLE, SCRATCH)

start_accessibility_bus()
set_accessibility(True)
DISPLAY = XDisplay()
import pyatspi  # noqa: E402  (after the bus is up, as a reader starts after the desktop)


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
    # A child that went away between the count and the look-up answers None: it is not there.
    found = (node.getChildAtIndex(i) for i in range(node.childCount))
    return [child for child in found if child is not None]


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
    subprocess.run([WINDOW_SHOT, "--settle", "20", DISPLAY.window_id(title), path],
                   env=DISPLAY.env(), check=True, capture_output=True)
    return path


def same_part(picture, box, reference, keep=False):
    """Whether a part of a picture equals the reference; with keep, the part becomes it."""
    env = dict(os.environ)
    if keep:
        env["VO_UPDATE_REFERENCES"] = "1"
    result = subprocess.run([PICTURE_COMPARE, picture] + [str(v) for v in box] + [reference],
                            env=env, capture_output=True, text=True)
    return result.returncode == 0


def bounds_of(event):
    """A bounds-changed event's box, as (x, y, width, height)."""
    data = event.any_data
    try:
        return (data.x, data.y, data.width, data.height)
    except AttributeError:
        return tuple(data) if isinstance(data, (tuple, list)) and len(data) == 4 else None


class Events:
    """Every event of the kinds a reader follows, with what the source said when it arrived."""

    KINDS = ["object:text-changed:insert", "object:state-changed:enabled",
             "object:property-change:accessible-value", "window:activate", "focus:",
             "object:state-changed:focused"]

    def __init__(self, kinds=None):
        self.kinds = kinds or self.KINDS
        self.seen = []
        for kind in self.kinds:
            pyatspi.Registry.registerEventListener(self.hear, kind)

    def close(self):
        for kind in self.kinds:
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
            "bounds": bounds_of(event),
        })

    def of(self, prefix):
        return [e for e in self.seen if e["type"].startswith(prefix)]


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
        run = UtilityRun(TOOLS, DISPLAY, "upgrade")
        try:
            self.upgrade_through_accessibility(run)
        finally:
            run.stop()

    def test_a_reader_turned_on_after_the_utility_started(self):
        # A desktop whose bus runs from login, with assistive technology off until the reader
        # starts: the utility stays off the bus until then, and is heard from then on.
        set_accessibility(False)
        run = UtilityRun(TOOLS, DISPLAY, "late_reader")
        try:
            wait_until(lambda: DISPLAY.window_id("Zarv M640"), STEP_LIMIT, "the window")
            pump(1.0)
            self.assertIsNone(find_application())
            set_accessibility(True, "ScreenReaderEnabled")
            self.upgrade_through_accessibility(run)
        finally:
            run.stop()
            set_accessibility(False, "ScreenReaderEnabled")
            set_accessibility(True)

    def upgrade_through_accessibility(self, run):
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
            wait_until(lambda: all(safe(lambda: w.getRole()) != pyatspi.ROLE_ALERT
                                   for w in children(app)), STEP_LIMIT, "the box to go")
            self.assertIsNone(run.app.poll(), "answering the box ended the utility")

            click(quit_button)
            status = run.app.wait(STEP_LIMIT)
            self.assertEqual(status, 0)
            phone_status, phone_output = run.phone_status()
            self.assertEqual(phone_status, 0, phone_output)
        finally:
            events.close()

    def test_extents_at_twice_the_density_are_the_windows_pixels(self):
        sizes = {}
        for scale in ("1", "2"):
            run = UtilityRun(TOOLS, DISPLAY, "scale" + scale, {"VO_SCALE": scale},
                             phone=False)
            try:
                app = wait_until(find_application, STEP_LIMIT, "the application")
                frame = main_window(app)
                geometry = wait_until(lambda: DISPLAY.window_geometry(frame.name), STEP_LIMIT,
                                      "the X window")
                pump(0.5)
                self.assertEqual(extents(frame), DISPLAY.window_geometry(frame.name))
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
                        DISPLAY.focus(frame.name)
                        DISPLAY.press("Tab")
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


    def test_moves_sizes_and_the_caret_are_heard(self):
        run = UtilityRun(TOOLS, DISPLAY, "changes", phone=False)
        events = Events(["object:bounds-changed", "window:maximize", "window:restore",
                         "object:text-caret-moved"])
        try:
            app = wait_until(find_application, STEP_LIMIT, "the application")
            frame = main_window(app)
            wait_until(lambda: DISPLAY.window_geometry(frame.name), STEP_LIMIT, "the X window")
            pump(0.5)
            designed = extents(frame)

            def frame_bounds(box):
                return lambda: any(e["role"] == pyatspi.ROLE_FRAME and e["bounds"] == box
                                   for e in events.of("object:bounds-changed"))

            # Maximized: the window says so and where it now is; its caption button's action
            # is "restore" until it is restored, which is heard the same way.
            actions = frame.queryAction()
            names = [actions.getName(i) for i in range(actions.nActions)]
            self.assertTrue(actions.doAction(names.index("maximize")))
            wait_until(lambda: events.of("window:maximize"), STEP_LIMIT, "window:maximize")
            maximized = wait_until(lambda: extents(frame) != designed and extents(frame),
                                   STEP_LIMIT, "the maximized extents")
            wait_until(frame_bounds(maximized), STEP_LIMIT, "bounds-changed to the maximized")
            self.assertIn("restore", [actions.getName(i) for i in range(actions.nActions)])
            self.assertTrue(actions.doAction(names.index("maximize")))
            wait_until(lambda: events.of("window:restore"), STEP_LIMIT, "window:restore")
            wait_until(frame_bounds(designed), STEP_LIMIT, "bounds-changed to the designed")

            # Dragged by its caption: heard at its new place.
            x, y, width, _ = designed
            DISPLAY.drag((x + width // 3, y + 10), (x + width // 3 + 60, y + 10 + 40))
            moved = (x + 60, y + 40) + designed[2:]
            wait_until(frame_bounds(moved), STEP_LIMIT, "bounds-changed after the drag")
            self.assertEqual(extents(frame), moved)

            # The pane's characters where it draws them, and its caret followed.
            pane = by_role_and_name(frame, pyatspi.ROLE_TEXT, "Instruction manual and message")
            text = pane.queryText()
            everything = text.getText(0, -1)
            welcome = everything.index("Welcome")
            box = pane.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

            def character(offset):
                c = text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)
                return (c[0], c[1], c[2], c[3])

            first, second = character(welcome), character(welcome + 1)
            self.assertTrue(first[2] > 0 and first[3] > 0, first)
            self.assertTrue(box.x <= first[0] and first[0] + first[2] <= box.x + box.width and
                            box.y <= first[1] and first[1] + first[3] <= box.y + box.height,
                            (first, extents(pane)))
            self.assertEqual((second[0], second[1]), (first[0] + first[2], first[1]))
            below = character(everything.index("\n", welcome) + 1)
            self.assertGreater(below[1], first[1])
            self.assertEqual(character(len(everything) + 5), (0, 0, 0, 0))
            window_relative = text.getCharacterExtents(welcome, pyatspi.WINDOW_COORDS)
            self.assertEqual((window_relative[0], window_relative[1]),
                             (first[0] - moved[0], first[1] - moved[1]))

            self.assertTrue(pane.queryComponent().grabFocus())
            wait_until(lambda: pane.getState().contains(pyatspi.STATE_FOCUSED), STEP_LIMIT,
                       "the focus in the pane")
            DISPLAY.focus(frame.name)
            DISPLAY.press("ctrl+Home", "Down", "Down")
            wait_until(lambda: any(e["detail1"] == text.caretOffset and text.caretOffset > 0
                                   for e in events.of("object:text-caret-moved")),
                       STEP_LIMIT, "the caret's move")
            caret = character(text.caretOffset)
            self.assertGreater(caret[1], character(0)[1])

            click(by_role_and_name(frame, pyatspi.ROLE_PUSH_BUTTON, "Quit"))
            self.assertEqual(run.app.wait(STEP_LIMIT), 0)
        finally:
            events.close()
            run.stop()


if __name__ == "__main__":
    try:
        unittest.main(verbosity=2)
    finally:
        DISPLAY.close()
