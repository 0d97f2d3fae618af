#!/usr/bin/env bash
# Tries a built Debian package as installed: unpacks it into a fresh root and
# checks there that vandel converts a file, and that tolmira, started with
# the input file as "Open with" starts it and driven through its dialog as a
# user would, runs the vandel beside it (ROOT/usr/bin/vandel,
# what /usr/bin/vandel is once installed) and gets the same output.
# The dialog shows in DISPLAY, or else in a virtual display of its own (Xvfb).
# Usage: scripts/deb_check.sh dist/tolmira_VERSION_ARCH.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: scripts/deb_check.sh PACKAGE.deb" >&2; exit 2; }
deb=$1
# The dialog needs a display: a virtual one when there is none.
[ -n "${DISPLAY:-}" ] || exec "$root/scripts/in_xvfb.sh" "$0" "$@"
"$root/scripts/install_missing.sh" python3 xdotool
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "deb_check: $*" >&2; exit 1; }

installed="$work/root"
dpkg-deb -x "$deb" "$installed"
bin="$installed/usr/bin"
for path in usr/bin/vandel usr/bin/tolmira usr/share/man/man1/vandel.1.gz \
            usr/share/man/man1/tolmira.1.gz usr/share/applications/tolmira.desktop \
            usr/share/icons/hicolor/48x48/apps/tolmira.png \
            usr/share/icons/hicolor/scalable/apps/tolmira.svg \
            usr/share/metainfo/example.tolmira.tolmira.metainfo.xml \
            usr/share/doc/tolmira/README.md.gz usr/share/doc/tolmira/changelog.gz; do
  [ -f "$installed/$path" ] || fail "not in the package: /$path"
done

# One second of a 16-bit stereo tone.
python3 - "$work/input.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(44100)
    w.writeframes(b"".join(struct.pack("<hh", int(8000 * math.sin(i / 20)), int(8000 * math.cos(i / 30)))
                           for i in range(44100)))
PY
frames() { python3 -c 'import sys, wave; print(wave.open(sys.argv[1]).getnframes())' "$1"; }

"$bin/vandel" "$work/input.wav" "$work/lower.wav" 1.5 > "$work/vandel.log" ||
  fail "vandel failed: $(cat "$work/vandel.log")"
lower=$(frames "$work/lower.wav")
# 1.5 times the input, give or take the few frames that the header's sizes
# and the interpolation's start take.
[ "$lower" -ge 66000 ] && [ "$lower" -le 66200 ] ||
  fail "vandel wrote $lower frames for 1.5 times 44100"
grep -qx ' 99' "$work/vandel.log" || fail "vandel printed no progress up to 99"
echo "deb_check: the installed vandel converted 44100 frames into $lower"

# The dialog starts at the factor 1.000 (interval 0, 0 cents, raise).
"$bin/vandel" "$work/input.wav" "$work/expected.wav" 1.000 > /dev/null

# PATH without the package's directory, so nothing but tolmira's own lookup
# can find its vandel. The input is given on the command line, as "Open
# with" gives it, under a name with a blank and Japanese.
given="$work/入力 ファイル.wav"
cp "$work/input.wav" "$given"
(cd "$work" && PATH=/usr/bin:/bin exec "$bin/tolmira" "$given") &
tolmira=$!
window=$(timeout 20 xdotool search --sync --pid "$tolmira" --name '^Tolmira $' | head -n 1)
[ -n "$window" ] || fail "no dialog appeared"
xdotool windowfocus --sync "$window"
# Focus starts on the quit button; Tab walks the template order, past the
# input path that the command line filled in.
xdotool key Tab Tab type "$work/output.wav"
xdotool key Tab Tab Tab Tab Tab space   # browse, browse, interval, direction, run
for _ in $(seq 100); do
  cmp -s "$work/output.wav" "$work/expected.wav" && break
  sleep 0.1
done
kill "$tolmira"
cmp "$work/output.wav" "$work/expected.wav" ||
  fail "tolmira's output differs from the installed vandel's at 1.000"
echo "deb_check: the installed tolmira, given the input, ran $bin/vandel; its output is vandel's, byte for byte"
