#!/usr/bin/python3
"""tolmira as a screen reader user hears it: Orca itself, speaking through a
speech-dispatcher of the test's own whose output module writes every
utterance to a file, walks the dialog by keys and runs a conversion.

Each key's utterance is compared with what the dialog shows after it (read
through AT-SPI): a list is heard with its chosen item when it gets the focus
and at each key that changes it; the run's start and end are heard while the
focus stays where it is; the percent text stays quiet.

Runs in scripts/in_a11y_session.sh. Prints the walk as a table and exits 1 on
any difference.
Usage: orca_test.py path/to/tolmira
"""
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unicodedata

import pyatspi

from atspi_fixtures import walk, wave_bytes

HEARD_BOUND = 60   # seconds: a bound for a failure, never a pause
STARTED, DONE = "変換中です...", "ストレッチが終了しました"

SPEECHD_CONF = """AudioOutputMethod "libao"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
"""
# One utterance a line; the generic module quotes the text for the shell.
# Orca asks for its locale's language ("c" in the C locale); a language
# without a line of its own here is recoded to Latin-1 by the module of
# Debian 13, which turns the Japanese into question marks.
MODULE_CONF = """GenericExecuteSynth "printf '%%s\\\\n' \\'$DATA\\' >> %s"
AddVoice "en" "MALE1" "x"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "c" "c" "utf-8"
"""
# Orca refuses to start while any process named orca of the same user runs
# anywhere on the machine (another test's, another session's), though this one
# has a D-Bus session and a display of its own. So it is started under
# Python's name with that check answered "none"; it then also keeps out of
# the others' way.
ORCA_LAUNCHER = """
import runpy, sys
sys.argv[0] = "/usr/bin/orca"
orca = runpy.run_path("/usr/bin/orca", run_name="orca_in_a_test")
if "main" not in orca:
    runpy.run_path("/usr/bin/orca", run_name="__main__")
    sys.exit(0)
orca["main"].__globals__["otherOrcas"] = lambda: []
sys.exit(orca["main"]())
"""
# Orca without key echo, so that the file holds what tolmira made it say.
ORCA_SETTINGS = """{"general": {}, "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"], "enableKeyEcho": false}}}
"""


def heard_form(text):
    """Text as the speech output has it: the halfwidth katakana made full width,
    and trailing dots (spoken as words) left off."""
    return unicodedata.normalize("NFKC", text).rstrip(".")


class Ear:
    """The utterances written so far, and a wait for the ones wanted."""

    def __init__(self, path):
        self.path = path
        self.read = 0

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                return [line.strip() for line in f if line.strip()]
        except FileNotFoundError:
            return []

    def mark(self):
        self.read = len(self.lines())

    def wait_for(self, *wanted):
        """The utterances since the mark, up to the ones holding each of wanted
        in turn (several in one utterance, as Orca 48 speaks a list's name,
        role and item); None when they do not come."""
        wanted = [heard_form(w) for w in wanted]
        deadline = time.monotonic() + HEARD_BOUND
        while time.monotonic() < deadline:
            new = self.lines()[self.read:]
            found, end = 0, 0
            for i, line in enumerate(new):
                at = 0
                while found < len(wanted) and wanted[found] in line[at:]:
                    at = line.index(wanted[found], at) + len(wanted[found])
                    found, end = found + 1, i + 1
            if found == len(wanted):
                self.read += end
                return new[:end]
            time.sleep(0.05)
        return None


def find_dialog(program):
    deadline = time.monotonic() + HEARD_BOUND
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == program:
                for window in app:
                    if window is not None and window.name == "Tolmira ":
                        return window
        time.sleep(0.05)
    return None


def press(keysym_name):
    keysym = {"Tab": 0xff09, "ISO_Left_Tab": 0xfe20, "Up": 0xff52, "Down": 0xff54,
              "Home": 0xff50, "End": 0xff57, "space": 0x20, "5": 0x35}[keysym_name]
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def shown(node):
    """What the dialog shows of a list: its chosen item."""
    text = node.queryText()
    return text.getText(0, text.characterCount)


def start(command, log, env):
    return subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT,
                            stdin=subprocess.DEVNULL)


def main():
    tolmira = sys.argv[1]
    failures = []
    work = tempfile.mkdtemp(prefix="orca-test-")
    heard_path = os.path.join(work, "heard.txt")
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(work, "speechd", "modules"))
    os.makedirs(os.path.join(home, ".local", "share", "orca"))
    os.makedirs(os.path.join(work, "runtime"), mode=0o700)
    with open(os.path.join(work, "speechd", "speechd.conf"), "w") as f:
        f.write(SPEECHD_CONF)
    with open(os.path.join(work, "speechd", "modules", "file.conf"), "w") as f:
        f.write(MODULE_CONF % heard_path)
    with open(os.path.join(home, ".libao"), "w") as f:
        f.write("default_driver=null\n")
    with open(os.path.join(home, ".local", "share", "orca", "user-settings.conf"), "w") as f:
        f.write(ORCA_SETTINGS)
    socket = os.path.join(work, "speechd.sock")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
               SPEECHD_ADDRESS="unix_socket:" + socket, QT_QPA_PLATFORM="xcb")
    log = open(os.path.join(work, "log.txt"), "w")
    children = [start(["speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S", socket,
                       "-C", os.path.join(work, "speechd"), "-L", work], log, env)]
    ear = Ear(heard_path)
    walked = []   # (key, heard, shown)
    try:
        children.append(start([sys.executable, "-c", ORCA_LAUNCHER,
                               "--debug-file=" + os.path.join(work, "orca.log")], log, env))
        if ear.wait_for("Screen reader on") is None:
            failures.append("Orca did not start")
            return finish(failures, walked, work)
        ear.mark()
        children.append(start([tolmira], log, env))
        dialog = find_dialog(os.path.basename(tolmira))
        if dialog is None or ear.wait_for("終了する") is None:
            failures.append("the dialog was not heard")
            return finish(failures, walked, work)
        lists = [n for n in walk(dialog) if n.getRole() == pyatspi.ROLE_COMBO_BOX]
        edits = [n for n in walk(dialog) if n.getRole() == pyatspi.ROLE_TEXT]
        interval, direction, cents = lists

        def step(key, *wanted, node=None, item=None):
            """Presses key; once node shows item, waits for wanted and the item
            to be heard, in turn."""
            ear.mark()
            press(key)
            now = ""
            if node is not None:
                deadline = time.monotonic() + HEARD_BOUND
                while shown(node) != item and time.monotonic() < deadline:
                    time.sleep(0.05)
                now = shown(node)
            heard = ear.wait_for(*wanted, *([now] if now else []))
            walked.append((key, heard, now))
            if now != (item or ""):
                failures.append("%s: the list shows %r, not %r" % (key, now, item))
            if heard is None:
                failures.append("%s: %r then the shown item %r not heard" % (key, wanted, now))

        # Tab order: the two edits, the two browse buttons, then the lists; a
        # list is heard as its name, its role and its item, and each item that
        # a key chooses is heard.
        for name in ["入力WAVファイル", "出力WAVファイル", "入力WAVファイルを参照", "出力WAVファイルを参照"]:
            step("Tab", name)
        step("Tab", "音程 combo box", node=interval, item="0")
        for key, item in [("Down", "半音"), ("Down", "2度"), ("End", "ｵｸﾀｰﾌﾞ"), ("Up", "長7度"),
                          ("5", "5度"), ("Home", "0")]:
            step(key, node=interval, item=item)
        step("Tab", "上げ下げ combo box", node=direction, item="上げる")
        step("Down", node=direction, item="下げる")
        step("Tab", "実行")
        step("Tab", "セント combo box", node=cents, item="0ｾﾝﾄ")
        step("Down", node=cents, item="25ｾﾝﾄ")
        step("ISO_Left_Tab", "実行")

        # The run's input is a named pipe that gives its header and then waits,
        # so that the start is shown, and heard, before the end.
        source, target = os.path.join(work, "in.wav"), os.path.join(work, "out.wav")
        os.mkfifo(source)
        held = os.open(source, os.O_RDWR)
        image = wave_bytes(100000)
        os.write(held, image[:44])
        edits[0].queryEditableText().setTextContents(source)
        edits[1].queryEditableText().setTextContents(target)
        ear.mark()
        press("space")
        run = ear.wait_for(STARTED)
        writer = threading.Thread(target=lambda: (os.write(held, image[44:]), os.close(held)))
        writer.start()
        end = ear.wait_for(DONE) if run is not None else None
        writer.join()
        walked.append(("space", (run or []) + (end or []), ""))
        if run is None or end is None:
            failures.append("the run's start and end were not heard: %r %r" % (run, end))
        # A last key, heard after everything that the run made Orca say.
        step("Tab", "")
        told = [line for line in (run or []) + (end or []) + (walked[-1][1] or []) if "%" in line]
        if told:
            failures.append("the percent was heard: %r" % told)
    except Exception as error:   # a control missing, or without its interfaces
        failures.append("stopped: %r" % error)
    finally:
        for child in reversed(children):
            child.terminate()
            child.wait()
        log.close()
    return finish(failures, walked, work)


def finish(failures, walked, work):
    print("| key | heard | the list shows |")
    print("|---|---|---|")
    for key, heard, now in walked:
        print("| %s | %s | %s |" % (key, " / ".join(heard) if heard else "(nothing)", now))
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        print("utterances and logs kept in " + work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
