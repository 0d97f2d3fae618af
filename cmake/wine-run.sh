#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of the build's own, never the
# user's ~/.wine: ctest's emulator for the cross build.
# Usage: wine-run.sh PREFIX-DIR PROGRAM.exe [ARG...]
# The prefix is made on first use (wineboot; run again, it completes a prefix
# left half made), under a lock, so tests started in parallel wait for it
# instead of making it twice. The program's exit code
# is passed on. A display is used only if DISPLAY is set.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix
export WINEDEBUG=-all
export LC_ALL=C.UTF-8   # Unix file names in UTF-8; Windows code page 1252
export WINEDLLOVERRIDES="mscoree,mshtml="   # no offer to install Mono or Gecko
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/.booted" ]; then
    wineboot --init >/dev/null 2>&1
    wineserver --wait
    touch "$prefix/.booted"
  fi
) 9>"$prefix.lock"
exec wine "$@"
