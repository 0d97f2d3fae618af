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
import struct
import subprocess
import sys
import tempfile
import wave

import pyatspi
from gi.repository import GLib

DONE = "ストレッチが終了しました"
# role, name, labelled by, actions, description (the bar's value text)
EXPECTED = {
    "input edit": ("text", "入力WAVファイル", "入力WAVファイル", ["SetFocus"], ""),
    "output edit": ("text", "出力WAVファイル", "出力WAVファイル", ["SetFocus"], ""),
    "interval list": ("combo box", "音程", None, ["ShowMenu", "SetFocus"], ""),
    "direction list": ("combo box", "上げ下げ", None, ["ShowMenu", "SetFocus"], ""),
    "cents list": ("combo box", "セント", None, ["ShowMenu", "SetFocus"], ""),
    "input browse": ("push button", "入力WAVファイルを参照", None, ["Press", "SetFocus"], ""),
    "output browse": ("push button", "出力WAVファイルを参照", None, ["Press", "SetFocus"], ""),
    "progress bar": ("progress bar", "進行状況", None, [], "0%"),
    "quit button": ("push button", "終了する", None, ["Press", "SetFocus"], ""),
    "status line": ("status bar", "", None, [], ""),
}


def write_wave(path, frames):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(44100)
        out.writeframes(b"".join(struct.pack("<h", (i * 37) % 20000 - 10000) for i in range(frames)))


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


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
        "role": node.getRoleName(),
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
    write_wave(source, 200000)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([tolmira], env=env)
    events = []   # (kind, role, name) of every name change and announcement
    state = {"dialog": None, "controls": None, "tries": 0, "phase": "find", "ticks": 0}

    def on_event(event):
        source_role = event.source.getRoleName() if event.source else ""
        if event.type.startswith("object:property-change:accessible-name"):
            events.append(("name", source_role, event.source.name, event.source))
        elif event.type.startswith("object:announcement"):
            events.append(("announcement", source_role, str(event.any_data), event.source))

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
            by_role.setdefault(n.getRoleName(), []).append(n)
        texts = by_role.get("text", [])
        lists = by_role.get("combo box", [])
        buttons = {b.name: b for b in by_role.get("push button", [])}
        # Template order: the two edits, then the interval, direction and cents lists.
        return {
            "input edit": texts[0] if texts else None,
            "output edit": texts[1] if len(texts) > 1 else None,
            "interval list": lists[0] if lists else None,
            "direction list": lists[1] if len(lists) > 1 else None,
            "cents list": lists[2] if len(lists) > 2 else None,
            "input browse": buttons.get("入力WAVファイルを参照"),
            "output browse": buttons.get("出力WAVファイルを参照"),
            "progress bar": (by_role.get("progress bar") or [None])[0],
            "quit button": buttons.get("終了する"),
            "run button": buttons.get("実行"),
            "status line": (by_role.get("status bar") or [None])[0],
            "percent text": next((n for n in by_role.get("label", []) if n.name == "進捗率"), None),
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
            report_start()
            c = state["controls"]
            c["input edit"].queryEditableText().setTextContents(source)
            c["output edit"].queryEditableText().setTextContents(target)
            del events[:]
            press(c["run button"])
            state["phase"] = "run"
            return True
        if state["phase"] == "run":
            if state["controls"]["status line"].name == DONE:
                state["phase"] = "settle"
                state["settle"] = state["ticks"]
            return True
        if state["ticks"] - state["settle"] >= 5:   # events still on their way
            pyatspi.Registry.stop()
            return False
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
                what, s["role"], s["name"], s["labelled by"], ",".join(s["actions"]) or "none",
                ",".join(s["keys"]) or "none", s["description"]))
            got = (s["role"], s["name"], s["labelled by"], s["actions"], s["description"])
            if got != expected:
                failures.append("%s: %r, expected %r" % (what, got, expected))
            if s["keys"]:
                failures.append("%s advertises keys %r" % (what, s["keys"]))

    pyatspi.Registry.registerEventListener(
        on_event, "object:property-change:accessible-name", "object:announcement")
    GLib.timeout_add(100, step)
    pyatspi.Registry.start()

    c = state["controls"] or {}
    status, percent, bar = c.get("status line"), c.get("percent text"), c.get("progress bar")
    if status is not None and percent is not None and bar is not None:
        # The status line's changes, each told once: as name changes, and (Qt 6.8
        # and later) as announcements too; the percent text's hundred changes
        # told not at all, the bar's position read as text.
        told = [(kind, name) for kind, role, name, node in events if node == status]
        print("status line events during the run: %r" % told)
        print("percent text events during the run: %d" % sum(1 for e in events if e[3] == percent))
        print("after the run: bar '%s' description '%s'; percent text '%s' description '%s'" % (
            bar.name, bar.description, percent.name, percent.description))
        run = ["変換中です...", DONE]
        if [n for k, n in told if k == "name"] != run:
            failures.append("status line name changes %r" % told)
        if [n for k, n in told if k == "announcement"] not in ([], run):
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
