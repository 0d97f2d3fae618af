#!/usr/bin/env bash
# Builds everything twice, plain and with AddressSanitizer + UndefinedBehaviorSanitizer,
# runs every test in both builds, then fuzzes the WAV reader for about 30 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DWERROR=ON
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DWERROR=ON
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure -j "$jobs")

# Fuzzing: the header reader and the sample pass on generated and mutated
# inputs; any crash, sanitizer report or wrong output length fails the run.
scripts/fuzz.sh 30
