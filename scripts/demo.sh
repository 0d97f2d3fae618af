#!/usr/bin/env bash
# Installs what building needs when missing (not what the tests need), builds
# build/'s programs as the test command's first stage does (Release, warnings as
# errors; the tests left out) and runs vandel.
# Without arguments it synthesizes a short melody and converts it a fifth up
# (length factor 0.667); with arguments it runs vandel with those instead:
#   scripts/demo.sh
#   scripts/demo.sh input.wav output.wav 1.5 -lopt 4
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/deps.sh" --build
echo "Building build/ (the programs, without the tests)"
"$root/scripts/build.sh" --no-tests > /dev/null
bin="$root/build/bin"

if [ $# -gt 0 ]; then
  exec "$bin/vandel" "$@"
fi

demo="$root/build/demo"
mkdir -p "$demo"
"$bin/melody" "$demo/melody.wav"
# The progress lines (" 1" to " 99") are left out here.
"$bin/vandel" "$demo/melody.wav" "$demo/melody-fifth-up.wav" 0.667 | grep -v '^ [0-9]*$'
echo
echo "The melody:           $demo/melody.wav"
echo "A fifth up (shorter): $demo/melody-fifth-up.wav"
