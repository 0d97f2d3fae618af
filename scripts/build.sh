#!/usr/bin/env bash
# Configures build/ as the test command's first stage does (Release, warnings
# as errors, no Windows comparison) and builds the targets given, or all of
# them: the scripts that build build/ share one configuration, so that none
# of them compiles everything again after another. --no-tests leaves the
# tests out (no GoogleTest needed); without it they are built.
# Usage: scripts/build.sh [--no-tests] [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests=ON
if [ "${1:-}" = --no-tests ]; then
  shift
  tests=OFF
fi
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DWERROR=ON -DWINDOWS_BUILD_DIR= \
      -DBUILD_TESTING=$tests
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$root/build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
