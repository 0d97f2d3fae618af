#!/usr/bin/env bash
# Configures build/ as the test command's first stage does (Release, warnings
# as errors, no Windows comparison) and builds the targets given, or all of
# them: the scripts that build build/ share one configuration, so that none
# of them compiles everything again after another.
# Usage: scripts/build.sh [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DWERROR=ON -DWINDOWS_BUILD_DIR=
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$root/build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
