#!/usr/bin/env bash
# Builds everything twice, plain and with AddressSanitizer + UndefinedBehaviorSanitizer,
# and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure -j "$jobs")

# ThreadSanitizer: the job runner and whole conversions through the dialog,
# where the worker threads meet the dialog's thread. Any report fails the run.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE_THREAD=ON
cmake --build build-tsan -j "$jobs" --target vandel runner_tests run_tests run_scenarios
export TSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/tsan.supp halt_on_error=1"
QT_QPA_PLATFORM=offscreen build-tsan/bin/runner_tests
QT_QPA_PLATFORM=offscreen build-tsan/bin/run_tests
unset TSAN_OPTIONS
