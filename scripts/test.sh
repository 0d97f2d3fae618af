#!/usr/bin/env bash
# Builds everything twice, plain and with AddressSanitizer + UndefinedBehaviorSanitizer,
# and runs every test in both builds; builds the Windows programs too and runs
# their tests under Wine, and compares vandel.exe with the Linux vandel.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

# --- Windows: the cross build (scripts/windows.sh also installs the cross
# compiler and Wine), the tool's tests under Wine in the build's own prefix.
scripts/windows.sh
cmake --build build-win32 -j "$jobs"
(cd build-win32 && ctest --output-on-failure -j "$jobs")
# --- end of Windows; the Linux build below also compares vandel.exe with its
# vandel (windows_agreement_tests).

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DWINDOWS_BUILD_DIR="$PWD/build-win32"
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure -j "$jobs")
