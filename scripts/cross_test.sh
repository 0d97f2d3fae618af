#!/usr/bin/env bash
# Builds vandel and its tests for another architecture with Debian's cross
# compiler, in build-ARCH/, and runs every tool test under qemu-user (no
# binfmt registration needed: qemu runs each program, the tests' vandel
# included, with the target's libraries from /usr/TRIPLET). Installs what it
# needs when missing: the cross compiler, qemu-user and GoogleTest's sources
# (built with the cross compiler). Ends with ctest's tally.
# Usage: scripts/cross_test.sh ARCH
#   ARCH: arm64, s390x (big-endian), armhf, ppc64el or riscv64 (Debian's names)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-}
case "$arch" in
  arm64)   triplet=aarch64-linux-gnu     qemu=aarch64 ;;
  s390x)   triplet=s390x-linux-gnu       qemu=s390x ;;
  armhf)   triplet=arm-linux-gnueabihf   qemu=arm ;;
  ppc64el) triplet=powerpc64le-linux-gnu qemu=ppc64le ;;
  riscv64) triplet=riscv64-linux-gnu     qemu=riscv64 ;;
  *) echo "usage: scripts/cross_test.sh arm64|s390x|armhf|ppc64el|riscv64" >&2; exit 2 ;;
esac
"$root/scripts/install_missing.sh" cmake make "g++-$triplet" qemu-user googletest

build="$root/build-$arch"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/debian-cross.cmake" \
      -DCROSS_TRIPLET="$triplet" -DCROSS_QEMU="$qemu" \
      -DCMAKE_BUILD_TYPE=Release -DWERROR=ON -DFRONTEND=OFF > /dev/null
cmake --build "$build" -j "$jobs" --target vandel tool_tests > /dev/null
(cd "$build" && ctest --output-on-failure --timeout 600 -j "$jobs")
