#!/usr/bin/env bash
# Runs the dialog and run tests on Qt's Wayland platform, in a weston of their
# own (its headless backend, its socket in a runtime directory of its own), as
# the dialogs run in a Wayland session; then tolmira under sway (headless, as
# a user other than root), whose full-screen request must be given back.
# Usage: scripts/wayland_tests.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$root/scripts/install_missing.sh" weston qt6-wayland sway
runtime=$(mktemp -d)
socket=tolmira-tests
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" \
    --width=1024 --height=768 > "$runtime/weston.log" 2>&1 &
weston=$!
trap 'kill "$weston" 2>/dev/null || true; wait "$weston" 2>/dev/null || true; rm -rf "$runtime"' EXIT
# Up once its socket is there, however long a busy machine takes; failed once
# it has ended without one.
until [ -S "$runtime/$socket" ]; do
  kill -0 "$weston" 2>/dev/null || { cat "$runtime/weston.log" >&2; echo "weston did not start" >&2; exit 1; }
  sleep 0.1
done

export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
# The headless backend's seat has no keyboard: Qt's Wayland text input would
# follow a null keyboard on the first key sent to an edit, so the tests' keys
# go through Qt's own compose input context. With no keyboard the compositor
# never activates a window, so the tests that follow focus events from the
# activation (the default button's, also in the dialog manager's agreement
# test, and the focus after a run) are left to the
# other platforms.
export QT_IM_MODULE=compose
"$build/bin/dialog_tests" --gtest_brief=1 --gtest_filter='-DefaultButton.*:DialogManagerAgreement.*'
"$build/bin/run_tests" --gtest_brief=1 --gtest_filter='-ConversionRunTest.NoControlKeepsTheFocusOfTheDisabledRunButton'
echo "wayland_tests: the dialog and run tests passed under weston $(weston --version | cut -d ' ' -f 2)"
"$root/tests/frontend/wayland/sway_full_screen_test.sh" "$build/bin/tolmira"
