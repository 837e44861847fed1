"""The screen reader people use, Orca, hearing the utility: a whole upgrade by the keyboard alone
(Tab to "Upgrade", Space, Return on the box, Tab to "Quit", Space) on a desktop with a window
manager, checking at each step what Orca said; once with Orca running before the utility starts,
once with Orca started after it. Orca writes every utterance to its debug log as a
"SPEECH OUTPUT:" line, with its speech turned off: no sound device or speech server is needed. Orca's whole logs are kept
with the build's artifacts.

usage: orca_upgrade_test.py M640_UPGRADE MAKE_IMAGE LOADER_DOUBLE SCRATCH_DIR ARTIFACT_DIR
"""

import os
import re
import signal
import subprocess
import sys
import threading
import tty
import unittest

sys.dont_write_bytecode = True  # nothing written beside the sources
from reader_desktop import (  # noqa: E402
    STEP_LIMIT, UPGRADE_LIMIT, Tools, UtilityRun, XDisplay, enter_private_session,
    set_accessibility, start_accessibility_bus, wait_until)

APP, MAKE_IMAGE, LOADER_DOUBLE, SCRATCH, ARTIFACTS = sys.argv[1:6]
enter_private_session(SCRATCH)
del sys.argv[1:6]
TOOLS = Tools(APP, MAKE_IMAGE, LOADER_DOUBLE, SCRATCH)

FRAME = "Zarv M640 Firmware Upgrade Utility"
# "'text'" then the voice, as Orca logs an utterance.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?(?:\{.*\}|\s.*)?$")
PERCENT = re.compile(r"^(\d+) percent\.$")
# The exception that ends a traceback in Orca's log.
EXCEPTION = re.compile(r"^[\w.]+(Error|Exception)\b.*")


class Orca:
    """Orca with its debug log on a pseudo-terminal: Python writes a terminal a line at a time,
    so each utterance can be read as soon as Orca speaks it."""

    def __init__(self, display, name):
        os.makedirs(ARTIFACTS, exist_ok=True)
        self.log_path = os.path.join(ARTIFACTS, name + ".log")
        self.spoken = []
        self.errors = []
        self.listening = False
        self._in_traceback = False
        self._lock = threading.Lock()
        prefs = os.path.join(SCRATCH, name + "_prefs")
        os.makedirs(prefs, exist_ok=True)
        controller, terminal = os.openpty()
        tty.setraw(terminal)
        env = display.env()
        self.output_path = os.path.join(SCRATCH, name + "_output.log")
        with open(self.output_path, "w") as output:
            self.process = subprocess.Popen(
                ["orca", "--disable", "speech,braille", "--user-prefs", prefs, "--debug-file",
                 "/proc/self/fd/%d" % terminal], env=env, stdout=output,
                stderr=subprocess.STDOUT, pass_fds=[terminal])
        os.close(terminal)
        self._reader = threading.Thread(target=self._read, args=(controller,), daemon=True)
        self._reader.start()

    def _read(self, controller):
        pending = b""
        with open(self.log_path, "wb") as log:
            while True:
                try:
                    chunk = os.read(controller, 65536)
                except OSError:  # Orca has ended: the terminal is gone
                    break
                if not chunk:
                    break
                log.write(chunk)
                pending += chunk
                *lines, pending = pending.split(b"\n")
                for line in lines:
                    self._hear(line.decode("utf-8", "replace"))
        os.close(controller)

    def _hear(self, line):
        with self._lock:
            match = UTTERANCE.search(line)
            if "ORCA: Starting ATSPI registry" in line:
                self.listening = True
            if match:
                self.spoken.append(match.group(1))
            elif line.startswith("Traceback"):
                self._in_traceback = True
            elif self._in_traceback and EXCEPTION.match(line):
                self._in_traceback = False
                self.errors.append(line)
            elif "Exception getting app script" in line:
                self.errors.append(line)

    def wait_listening(self):
        """Until Orca listens to the desktop; Orca that refused to start says why."""
        def ready():
            if self.process.poll() is not None:
                with open(self.output_path) as output:
                    raise AssertionError("Orca ended at start: " + output.read())
            return self.listening
        wait_until(ready, STEP_LIMIT, "Orca to start listening")

    def mark(self):
        with self._lock:
            return len(self.spoken)

    def since(self, mark):
        with self._lock:
            return self.spoken[mark:]

    def says(self, mark, *expected, limit=STEP_LIMIT):
        """Waits until Orca said the expected utterances in this order since the mark; returns
        everything it said since."""
        def heard():
            said = self.since(mark)
            position = 0
            for utterance in said:
                if position < len(expected) and utterance == expected[position]:
                    position += 1
            return said if position == len(expected) else None
        try:
            return wait_until(heard, limit, "Orca to say " + repr(expected))
        except AssertionError as error:
            raise AssertionError("%s; it said %r" % (error, self.since(mark))) from None

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(STEP_LIMIT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._reader.join(STEP_LIMIT)


class UpgradeHeardByOrca(unittest.TestCase):
    def setUp(self):
        # The desktop at login: its bus up, assistive technology off until Orca turns it on.
        self.display = XDisplay("openbox")
        start_accessibility_bus()
        set_accessibility(False)
        set_accessibility(False, "ScreenReaderEnabled")

    def tearDown(self):
        self.display.close()

    def start_orca(self, name):
        orca = Orca(self.display, name)
        orca.wait_listening()
        return orca

    def test_orca_running_first_hears_a_whole_upgrade(self):
        orca = self.start_orca("orca_first")
        run = UtilityRun(TOOLS, self.display, "orca_first")
        try:
            orca.says(0, FRAME + " frame.", "Instruction manual and message read only text.")
            self.upgrade_by_keyboard(orca, run)
        finally:
            run.stop()
            orca.stop()
        self.assertEqual(orca.errors, [])

    def test_orca_started_after_the_utility_hears_a_whole_upgrade(self):
        run = UtilityRun(TOOLS, self.display, "orca_later")
        orca = None
        try:
            wait_until(lambda: self.display.window_id(FRAME), STEP_LIMIT, "the window")
            orca = self.start_orca("orca_later")
            # Orca starts by reading where the focus is.
            orca.says(0, FRAME + " frame.")
            self.upgrade_by_keyboard(orca, run)
        finally:
            run.stop()
            if orca is not None:
                orca.stop()
        self.assertEqual(orca.errors, [])

    def upgrade_by_keyboard(self, orca, run):
        mark = orca.mark()
        self.display.press("Tab")
        orca.says(mark, "Upgrade push button.")

        mark = orca.mark()
        self.display.press("space")
        said = orca.says(mark, "Upgrade Complete.", "OK push button.", limit=UPGRADE_LIMIT)
        # The bar's position while the phone was written, rising.
        percents = [int(PERCENT.match(s).group(1)) for s in said if PERCENT.match(s)]
        self.assertTrue(percents, said)
        self.assertEqual(percents, sorted(percents), said)
        self.assertTrue(all(0 <= p <= 100 for p in percents), said)

        mark = orca.mark()
        self.display.press("Return")
        orca.says(mark, FRAME + " frame.")
        self.assertIsNone(run.app.poll(), "answering the box ended the utility")

        mark = orca.mark()
        self.display.press("Tab")
        orca.says(mark, "Quit push button.")

        self.display.press("space")
        self.assertEqual(run.app.wait(STEP_LIMIT), 0)
        phone_status, phone_output = run.phone_status()
        self.assertEqual(phone_status, 0, phone_output)


if __name__ == "__main__":
    unittest.main(verbosity=2)
