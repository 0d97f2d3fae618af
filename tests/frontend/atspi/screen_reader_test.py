#!/usr/bin/python3
"""tolmira as a screen reader sees it through AT-SPI: every control's role,
name, label relation, actions and value text, and the events of a whole run
driven through the accessibility interfaces (texts typed into the edits, the
run button pressed by its action), with the real vandel beside tolmira.

Runs in scripts/in_a11y_session.sh. Prints what it saw as a table and exits 1
on any difference from what is expected.
Usage: screen_reader_test.py path/to/tolmira
"""
import os
import subprocess
import sys
import tempfile

import pyatspi

from atspi_fixtures import walk, wave_bytes
from gi.repository import GLib

DONE = "ストレッチが終了しました"
# Roles are compared as AT-SPI's numbers: their names differ between
# releases of the AT-SPI library (a push button is "button" from 2.50 on).
TEXT, COMBO, BUTTON = pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_PUSH_BUTTON
# role, name, labelled by, actions, description (the bar's value text)
EXPECTED = {
    "input edit": (TEXT, "入力WAVファイル", "入力WAVファイル", ["SetFocus"], ""),
    "output edit": (TEXT, "出力WAVファイル", "出力WAVファイル", ["SetFocus"], ""),
    "interval list": (COMBO, "音程", None, ["ShowMenu", "SetFocus"], ""),
    "direction list": (COMBO, "上げ下げ", None, ["ShowMenu", "SetFocus"], ""),
    "cents list": (COMBO, "セント", None, ["ShowMenu", "SetFocus"], ""),
    "input browse": (BUTTON, "入力WAVファイルを参照", None, ["Press", "SetFocus"], ""),
    "output browse": (BUTTON, "出力WAVファイルを参照", None, ["Press", "SetFocus"], ""),
    "progress bar": (pyatspi.ROLE_PROGRESS_BAR, "進行状況", None, [], "0%"),
    "quit button": (BUTTON, "終了する", None, ["Press", "SetFocus"], ""),
    "status line": (pyatspi.ROLE_STATUS_BAR, "", None, [], ""),
}


def announces(app):
    """Whether the toolkit has announcements (Qt 6.8 on); before, the status
    line is a notification, which a screen reader speaks when it shows."""
    major, minor = (int(n) for n in app.get_toolkit_version().split(".")[:2])
    return (major, minor) >= (6, 8)


def seen(node):
    """What a screen reader reads of one control."""
    labels = [t.name for r in node.getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for t in (r.getTarget(i) for i in range(r.getNTargets()))]
    actions, keys = [], []
    try:
        action = node.queryAction()
        for i in range(action.nActions):
            actions.append(action.getName(i))
            keys.append(action.getKeyBinding(i))
    except NotImplementedError:
        pass
    return {
        "role": node.getRole(),
        "role name": node.getRoleName(),
        "name": node.name,
        "labelled by": labels[0] if labels else None,
        "actions": actions,
        "keys": [k for k in keys if k],
        "description": node.description,
    }


def main():
    tolmira = sys.argv[1]
    failures = []
    work = tempfile.mkdtemp(prefix="screen-reader-")
    source = os.path.join(work, "in.wav")
    target = os.path.join(work, "out.wav")
    with open(source, "wb") as f:
        f.write(wave_bytes(200000))
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([tolmira], env=env)
    events = []   # (kind, role, text, source) of every name change and announcement
    state = {"dialog": None, "controls": None, "tries": 0, "phase": "find", "ticks": 0}

    def on_event(event):
        # What an event tells is read from the event: by the time it is
        # handled, the control may already show a later text.
        source_role = event.source.getRoleName() if event.source else ""
        if event.type.startswith("object:property-change:accessible-name"):
            events.append(("name", source_role, None, event.source))
        elif event.type.startswith("object:text-changed:insert"):
            events.append(("text", source_role, str(event.any_data), event.source))
        elif event.type.startswith("object:announcement"):
            events.append(("announcement", source_role, str(event.any_data), event.source))
        elif (event.type.startswith("object:state-changed:sensitive") and event.detail1 == 1
              and state["phase"] == "run" and event.source == state["controls"]["run button"]):
            # The run button is enabled again last of all at the run's end: every
            # event of the run has been handled before this one.
            state["phase"] = "ended"
            pyatspi.Registry.stop()

    def find_dialog():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == os.path.basename(tolmira):
                for window in app:
                    if window is not None and window.name == "Tolmira ":
                        return window
        return None

    def controls_of(dialog):
        nodes = [n for n in walk(dialog) if n is not dialog]
        by_role = {}
        for n in nodes:
            by_role.setdefault(n.getRole(), []).append(n)
        texts = by_role.get(TEXT, [])
        lists = by_role.get(COMBO, [])
        buttons = {b.name: b for b in by_role.get(BUTTON, [])}
        # Template order: the two edits, then the interval, direction and cents lists.
        return {
            "input edit": texts[0] if texts else None,
            "output edit": texts[1] if len(texts) > 1 else None,
            "interval list": lists[0] if lists else None,
            "direction list": lists[1] if len(lists) > 1 else None,
            "cents list": lists[2] if len(lists) > 2 else None,
            "input browse": buttons.get("入力WAVファイルを参照"),
            "output browse": buttons.get("出力WAVファイルを参照"),
            "progress bar": (by_role.get(pyatspi.ROLE_PROGRESS_BAR) or [None])[0],
            "quit button": buttons.get("終了する"),
            "run button": buttons.get("実行"),
            "status line": (by_role.get(pyatspi.ROLE_STATUS_BAR) or by_role.get(pyatspi.ROLE_NOTIFICATION)
                            or [None])[0],
            "percent text": next((n for n in by_role.get(pyatspi.ROLE_LABEL, []) if n.name == "進捗率"), None),
        }

    def step():
        try:
            return advance()
        except Exception as error:   # a control missing or gone: stop, failed
            failures.append("in phase %s: %r" % (state["phase"], error))
            pyatspi.Registry.stop()
            return False

    def advance():
        state["ticks"] += 1
        if state["ticks"] > 600:   # 60 s
            failures.append("timed out in phase " + state["phase"])
            pyatspi.Registry.stop()
            return False
        if state["phase"] == "find":
            state["dialog"] = find_dialog()
            if state["dialog"] is None:
                return True
            state["controls"] = controls_of(state["dialog"])
            state["announcing"] = announces(state["dialog"].getApplication())
            report_start()
            c = state["controls"]
            c["input edit"].queryEditableText().setTextContents(source)
            c["output edit"].queryEditableText().setTextContents(target)
            del events[:]
            press(c["run button"])
            state["phase"] = "run"
            return True
        return True

    def press(node):
        action = node.queryAction()
        for i in range(action.nActions):
            if action.getName(i) == "Press":
                action.doAction(i)
                return
        failures.append("no Press action on " + node.name)

    def report_start():
        c = state["controls"]
        print("| what the screen reader gets | role | name | labelled by | actions | keys | description |")
        print("|---|---|---|---|---|---|---|")
        for what, expected in EXPECTED.items():
            node = c[what]
            if node is None:
                failures.append(what + ": not found")
                continue
            s = seen(node)
            print("| %s | %s | '%s' | %s | %s | %s | '%s' |" % (
                what, s["role name"], s["name"], s["labelled by"], ",".join(s["actions"]) or "none",
                ",".join(s["keys"]) or "none", s["description"]))
            got = (s["role"], s["name"], s["labelled by"], s["actions"], s["description"])
            if what == "status line" and not state["announcing"]:
                expected = (pyatspi.ROLE_NOTIFICATION,) + expected[1:]
            if got != expected:
                failures.append("%s: %r, expected %r" % (what, got, expected))
            if s["keys"]:
                failures.append("%s advertises keys %r" % (what, s["keys"]))

    pyatspi.Registry.registerEventListener(
        on_event, "object:property-change:accessible-name", "object:text-changed:insert",
        "object:announcement",
        "object:state-changed:sensitive")
    GLib.timeout_add(100, step)
    pyatspi.Registry.start()

    c = state["controls"] or {}
    status, percent, bar = c.get("status line"), c.get("percent text"), c.get("progress bar")
    if status is not None and percent is not None and bar is not None:
        # The status line's changes, each told once, its texts carried by the
        # events: a name change (which carries no text before Qt 6.5) and a text
        # change each, and from Qt 6.8 on an announcement too; the percent
        # text's hundred changes told not at all, the bar's position read as text.
        told = [(kind, text) for kind, role, text, node in events if node == status]
        print("status line events during the run: %r" % told)
        print("percent text events during the run: %d" % sum(1 for e in events if e[3] == percent))
        print("after the run: bar '%s' description '%s'; percent text '%s' description '%s'" % (
            bar.name, bar.description, percent.name, percent.description))
        run, announcing = ["変換中です...", DONE], state["announcing"]
        if sum(1 for k, t in told if k == "name") != 2:
            failures.append("status line name changes %r" % told)
        if [t for k, t in told if k == "text"] != run:
            failures.append("status line text changes %r" % told)
        if [t for k, t in told if k == "announcement"] != (run if announcing else []):
            failures.append("status line announcements %r" % told)
        if any(e[3] == percent for e in events):
            failures.append("the percent text told its changes")
        if bar.description != "100%" or percent.description != "100%":
            failures.append("after the run: bar %r, percent text %r" % (
                bar.description, percent.description))
    program.terminate()
    program.wait()
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
