#!/usr/bin/env bash
# Builds everything twice, plain and with AddressSanitizer + UndefinedBehaviorSanitizer,
# runs every test in both builds, runs the runner, run and engine tests under ThreadSanitizer,
# then fuzzes the WAV reader for about 30 seconds. Before that it builds the
# Windows programs and runs their tests under Wine; the plain build then also
# compares vandel.exe with the Linux vandel.
set -euo pipefail
# Every ctest run gives each test ten minutes: one that hangs fails the run
# instead of holding it.
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

# Windows: the cross build (scripts/windows.sh also installs the cross
# compiler and Wine), every test under Wine in the build's own prefix. The
# dialog and run tests show real dialogs: in the caller's X display, or else
# in a virtual one of their own (Xvfb).
scripts/windows.sh
cmake -S . -B build-win32 -DWERROR=ON
cmake --build build-win32 -j "$jobs"
if [ -n "${DISPLAY:-}" ]; then
  (cd build-win32 && ctest --output-on-failure --timeout 600 -j "$jobs")
else
  # A virtual one (Xvfb picks a free number and writes it to the descriptor
  # given), for the Windows suite only.
  scripts/deps.sh xvfb
  display_file=$(mktemp)
  Xvfb -displayfd 4 -screen 0 1024x768x24 4> "$display_file" > /dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
  for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
  [ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
  (cd build-win32 && DISPLAY=":$(head -n 1 "$display_file")" ctest --output-on-failure --timeout 600 -j "$jobs")
  kill "$xvfb"
  trap - EXIT
  rm -f "$display_file"
fi

# windows_agreement_tests compare build-win32's vandel.exe with this build's vandel.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DWERROR=ON -DWINDOWS_BUILD_DIR="$PWD/build-win32"
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure --timeout 600 -j "$jobs")
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DWERROR=ON
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure --timeout 600 -j "$jobs")

# ThreadSanitizer: the job runner and whole conversions through the dialog,
# where the worker threads meet the dialog's thread. Any report fails the run.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE_THREAD=ON -DWERROR=ON
cmake --build build-tsan -j "$jobs" --target vandel runner_tests run_tests run_scenarios
export TSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/tsan.supp halt_on_error=1"
QT_QPA_PLATFORM=offscreen build-tsan/bin/runner_tests
QT_QPA_PLATFORM=offscreen build-tsan/bin/run_tests
unset TSAN_OPTIONS

# ThreadSanitizer on the conversion engine: its computing and writing threads
# on every path, with pipes, pauses and failing writes. Any report fails.
cmake --build build-tsan -j "$jobs" --target tool_tests
TSAN_OPTIONS="halt_on_error=1" build-tsan/bin/tool_tests --gtest_filter='Engine*:Exactness.*:WorkerPool.*:OutputWriter.*'

# Fuzzing: the header reader and the sample pass on generated and mutated
# inputs; any crash, sanitizer report or wrong output length fails the run.
scripts/fuzz.sh 30
