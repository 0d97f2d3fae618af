#!/usr/bin/env bash
# Saves pictures of tolmira as a user sees it, on a virtual screen (Xvfb): the
# dialog in the middle of a real conversion and after it.
# Usage: scripts/look.sh [directory]     (default: build/look)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/look}
# Always a virtual screen of its own, so that nothing else is in the picture.
[ -n "${LOOK_SCREEN:-}" ] || exec "$root/scripts/in_xvfb.sh" env LOOK_SCREEN=1 "$0" "$@"

"$root/scripts/deps.sh" xdotool imagemagick
"$root/scripts/build.sh" vandel tolmira > /dev/null
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

"$root/build/bin/tolmira" &
window=$(xdotool search --sync --name '^Tolmira $' | head -n 1)
xdotool windowfocus --sync "$window"

# One minute of stereo sound, fed through a named pipe that holds the tool in
# the middle of the conversion until the picture is taken.
sox -n -r 44100 -c 2 -b 16 "$work/long.wav" synth 60 sine 440
mkfifo "$work/input.wav"
exec 3<> "$work/input.wav"        # keeps the pipe open between the readers
{ head -c 3000000; sleep 4; cat; } < "$work/long.wav" > "$work/input.wav" &
feeder=$!

# Focus starts on the quit button; Tab walks the template order.
xdotool key Tab type "$work/input.wav"
xdotool key Tab type "$work/output.wav"
xdotool key Tab Tab Tab Tab Tab space   # browse, browse, interval, direction, run
sleep 2
import -window root "$out/running.png"
wait "$feeder"
exec 3<&-
sleep 2
import -window root "$out/finished.png"
echo "Pictures: $out/running.png $out/finished.png"
