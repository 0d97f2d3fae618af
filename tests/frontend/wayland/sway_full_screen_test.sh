#!/usr/bin/env bash
# tolmira under sway, a compositor that keeps a fixed-size window at its size
# in full screen: sway's own full-screen request (as `swaymsg fullscreen
# enable` gives it) is given back, and the dialog is a normal window again at
# its size. sway runs headless in a runtime directory of its own, as a user
# other than root (nobody, when run as root: sway is not run as root).
# Usage: sway_full_screen_test.sh path/to/tolmira
set -euo pipefail
tolmira=$(readlink -f "$1")
if [ "$(id -u)" -eq 0 ]; then
  # The program and the script must be readable by the user the test becomes.
  exec setpriv --reuid=65534 --regid=65534 --clear-groups "$(readlink -f "$0")" "$tolmira"
fi
runtime=$(mktemp -d)
cat > "$runtime/config" <<'EOF'
output HEADLESS-1 resolution 1024x768
EOF
export XDG_RUNTIME_DIR="$runtime" HOME="$runtime" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
sway -c "$runtime/config" > "$runtime/sway.log" 2>&1 &
sway=$!
program=""
trap '[ -z "$program" ] || kill "$program" 2>/dev/null || true; kill "$sway" 2>/dev/null || true
      wait 2>/dev/null || true; rm -rf "$runtime"' EXIT

# Waits for command to succeed; a bound of 30 s fails the test.
wait_for() {
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  return 1
}
sockets_up() { compgen -G "$runtime/wayland-?" > /dev/null && compgen -G "$runtime/sway-ipc.*" > /dev/null; }
wait_for sockets_up || { cat "$runtime/sway.log" >&2; echo "FAIL: sway did not start" >&2; exit 1; }
export WAYLAND_DISPLAY=$(basename "$(compgen -G "$runtime/wayland-?" | head -n 1)")
export SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*" | head -n 1)

# The dialog's window in sway's tree: "fullscreen_mode width height" of its
# content, or nothing while there is none.
window() {
  swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == "tolmira":
        print(node["fullscreen_mode"], node["window_rect"]["width"], node["window_rect"]["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
shown() { [ -n "$(window)" ]; }
QT_QPA_PLATFORM=wayland "$tolmira" > "$runtime/tolmira.log" 2>&1 &
program=$!
wait_for shown || { echo "FAIL: the dialog did not show" >&2; exit 1; }
read -r _ width height <<< "$(window)"
swaymsg '[app_id="tolmira"] fullscreen enable' > /dev/null
given_back() { [ "$(window)" = "0 $width $height" ]; }
if ! wait_for given_back; then
  echo "FAIL: after sway's full-screen request the dialog is '$(window)', not '0 $width $height'" >&2
  exit 1
fi
kill -0 "$program" || { echo "FAIL: tolmira ended" >&2; exit 1; }
echo "sway_full_screen_test: full screen given back, the dialog at ${width}x$height"
