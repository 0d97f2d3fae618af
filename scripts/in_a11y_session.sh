#!/usr/bin/env bash
# Runs a command in the session a screen reader works in: a D-Bus session of
# its own with the accessibility bus running and switched on (as a screen
# reader switches it on), in an X display, a virtual one when none is set.
# Exits with the command's status.
# Usage: scripts/in_a11y_session.sh command [argument...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/install_missing.sh" dbus-daemon dbus-bin at-spi2-core
if [ -z "${DISPLAY:-}" ]; then
  exec "$here/in_xvfb.sh" "$here/in_a11y_session.sh" "$@"
fi
if [ -z "${IN_A11Y_SESSION:-}" ]; then
  exec env IN_A11Y_SESSION=1 dbus-run-session -- "$here/in_a11y_session.sh" "$@"
fi
# Switching it on starts the accessibility bus.
enable() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:"$1" variant:boolean:true \
    > /dev/null 2>&1
}
for _ in $(seq 50); do enable IsEnabled && break; sleep 0.1; done
enable ScreenReaderEnabled
"$@"
