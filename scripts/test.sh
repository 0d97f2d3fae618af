#!/usr/bin/env bash
# Builds and tests everything, Linux first, so that a Linux fault shows early:
#   1. the system seams by their includes (scripts/check_includes.py), then
#      build/: the plain build, every test (ctest);
#   2. build/'s dialog and run tests under a Wayland compositor (weston);
#   3. build-sanitize/: AddressSanitizer + UndefinedBehaviorSanitizer, every test;
#   4. build-tsan/: ThreadSanitizer on the runner, the run and the engine tests;
#   5. build-fuzz/: fuzzing of the WAV reader for about 30 seconds;
#   6. the Debian package, installed into a scratch root and tried there;
#   7. build-win32/: the Windows programs, their tests under Wine, and
#      vandel.exe against the Linux vandel;
#   8. build-arm64/ and build-s390x/: vandel and its tests for arm64 and for
#      big-endian s390x, run under qemu-user (scripts/cross_test.sh).
# Usage: scripts/test.sh [--quick]
#   --quick   stage 1 only: the plain build and its tests (no Wayland,
#             sanitizers, fuzzing, package, Windows or other architectures)
# Every ctest run gives each test ten minutes: one that hangs fails the run
# instead of holding it.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac
scripts/deps.sh
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# 1. Qt, POSIX and Windows headers only in their backends; then Linux, plain.
# The comparison with vandel.exe is added in stage 7.
python3 scripts/check_includes.py
scripts/build.sh
(cd build && ctest --output-on-failure --timeout 600 -j "$jobs")
if $quick; then
  exit 0
fi

# 2. The dialogs as a Wayland client: weston's headless backend.
scripts/wayland_tests.sh build

# 3. Linux, AddressSanitizer + UndefinedBehaviorSanitizer.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DWERROR=ON
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure --timeout 600 -j "$jobs")

# 4. ThreadSanitizer: the job runner and whole conversions through the dialog,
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

# 5. Fuzzing: the header reader and the sample pass on generated and mutated
# inputs; any crash, sanitizer report or wrong output length fails the run.
scripts/fuzz.sh 30

# 6. The Debian package (lintian must be silent), unpacked into a scratch
# root: its vandel converts, its tolmira runs the vandel beside it.
# deb.sh names the package it built on its last line; the rest is shown on
# standard error as it comes (through cat, since opening /dev/stderr anew
# would empty a log file that it is redirected to).
deb=$(scripts/deb.sh | tee >(cat >&2) | tail -n 1)
scripts/deb_check.sh "$deb"

# 7. Windows: the cross build (scripts/windows.sh also installs the cross
# compiler and Wine, and builds the programs and the zip in build-win32's one
# configuration), then the tests there, every test under Wine in the build's
# own prefix. The dialog and run tests show real dialogs: in the caller's X
# display, or else in a virtual one of their own (Xvfb).
scripts/windows.sh
cmake --build build-win32 -j "$jobs"
# windows_agreement_tests: build-win32's vandel.exe against build/'s vandel.
cmake -S . -B build -DWINDOWS_BUILD_DIR="$PWD/build-win32"
cmake --build build -j "$jobs" --target windows_agreement_tests
display=()
[ -n "${DISPLAY:-}" ] || display=(scripts/in_xvfb.sh)
"${display[@]}" ctest --test-dir build-win32 --output-on-failure --timeout 600 -j "$jobs"
"${display[@]}" build/bin/windows_agreement_tests

# 8. Other architectures: arm64, and s390x, whose byte order is big-endian.
scripts/cross_test.sh arm64
scripts/cross_test.sh s390x
echo "scripts/test.sh: every stage passed"
