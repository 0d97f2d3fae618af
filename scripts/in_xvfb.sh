#!/usr/bin/env bash
# Runs a command in a virtual X display of its own and ends the display
# afterwards; exits with the command's status. Xvfb picks a display number
# whose sockets nothing holds, the abstract ones that every root of the host
# shares among them, and writes it to the descriptor given; the script reads
# it from a pipe, which ends without a number if Xvfb fails. The server
# never resets: by default it does when its last client leaves, and a client
# that connects meanwhile is refused ("could not connect to display").
# Usage: scripts/in_xvfb.sh command [argument...]
set -euo pipefail
"$(dirname "$0")/install_missing.sh" xvfb
scratch=$(mktemp -d)
mkfifo "$scratch/display"
Xvfb -displayfd 4 -noreset -screen 0 1024x768x24 4> "$scratch/display" > "$scratch/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
number=""
read -r number < "$scratch/display" || true
[ -n "$number" ] || { cat "$scratch/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$number" "$@"
