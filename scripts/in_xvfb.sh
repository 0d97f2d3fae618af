#!/usr/bin/env bash
# Runs a command in a virtual X display of its own and ends the display
# afterwards; exits with the command's status. Xvfb picks a free display
# number and writes it to the descriptor given.
# Usage: scripts/in_xvfb.sh command [argument...]
set -euo pipefail
"$(dirname "$0")/install_missing.sh" xvfb
display_file=$(mktemp)
Xvfb -displayfd 4 -screen 0 1024x768x24 4> "$display_file" > /dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$display_file")" "$@"
