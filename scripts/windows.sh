#!/usr/bin/env bash
# Builds the 32-bit Windows programs tolmira.exe and vandel.exe with Debian's
# MinGW-w64 cross compiler in build-win32/ and packs them, stripped, with the
# read-me into dist/tolmira-VERSION-win32.zip. Installs what the build needs
# when missing: the cross compiler, Wine (the build runs its resource
# generator under Wine; wine32 needs the i386 architecture), GoogleTest's
# sources (the tests are configured with the build) and zip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "Adding the i386 architecture (for wine32)"
  $sudo dpkg --add-architecture i386
fi
"$root/scripts/install_missing.sh" cmake make g++-mingw-w64-i686-posix googletest wine wine32:i386 zip

# The configuration the test command checks (warnings as errors), so that its
# Windows stage builds the programs once and the zip holds what it tested.
build="$root/build-win32"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DWERROR=ON > /dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target vandel tolmira > /dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# The programs without their symbols; the read-me in UTF-8 with a byte order
# mark and Windows line ends, so that every Notepad shows its Japanese.
stage="$build/dist"
rm -rf "$stage"
mkdir -p "$stage" "$root/dist"
for program in vandel.exe tolmira.exe; do
  i686-w64-mingw32-strip -o "$stage/$program" "$build/bin/$program"
done
{ printf '\357\273\277'; sed 's/$/\r/' "$root/packaging/readme-win32.txt"; } > "$stage/readme.txt"
zip="$root/dist/tolmira-$version-win32.zip"
rm -f "$zip"
(cd "$stage" && zip -q -X "$zip" tolmira.exe vandel.exe readme.txt)
echo "$zip"
