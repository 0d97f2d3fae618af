#!/usr/bin/env bash
# Builds the 32-bit Windows programs tolmira.exe and vandel.exe with Debian's
# MinGW-w64 cross compiler in build-win32/ and packs them into
# dist/tolmira-1.3-win32.zip. Installs what
# it needs when missing (the cross compiler, Wine and a virtual X display for
# trying and testing the programs, zip); runs nothing else.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Wine for 32-bit programs (wine32) comes from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
"$root/scripts/deps.sh" g++-mingw-w64-i686-posix mingw-w64-tools googletest wine wine32:i386 zip \
  xvfb

cmake -S "$root" -B "$root/build-win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$root/build-win32" -j "$(nproc)" --target vandel tolmira > /dev/null

# The zip holds the programs and the read-me, with Windows line ends.
stage="$root/build-win32/dist"
rm -rf "$stage"
mkdir -p "$stage" "$root/dist"
cp "$root/build-win32/bin/vandel.exe" "$root/build-win32/bin/tolmira.exe" "$stage/"
sed 's/$/\r/' "$root/packaging/readme-win32.txt" > "$stage/readme.txt"
zip="$root/dist/tolmira-1.3-win32.zip"
rm -f "$zip"
(cd "$stage" && zip -q -X "$zip" tolmira.exe vandel.exe readme.txt)
echo "$zip"
