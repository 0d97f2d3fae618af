#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of the build's own, never the
# user's ~/.wine: ctest's emulator for the cross build.
# Usage: wine-run.sh PREFIX-DIR [PROGRAM.exe [ARG...]]; without a program it
# only sets the prefix up (the build's step before any test is discovered).
# The prefix is made on first use and set up again when this script has
# changed (wineboot; run again, it completes a prefix left half made), under a
# lock, so tests started in parallel wait for it instead of making it twice.
# The program's exit code is passed on, and its output as it comes (see the
# end of this script). A display is used only if DISPLAY is
# set. The dialogs' font "ＭＳ Ｐゴシック" is not in Wine; the prefix maps it to
# its metric-compatible IPAPGothic (Debian fonts-ipafont-gothic) by a font
# replacement, as a Japanese Windows would show it.
set -euo pipefail
prefix=$1
shift
# A test may ask for another display scale in WINE_RUN_DPI (dots per inch, the
# system's LogPixels); it then runs in a prefix of its own beside the first.
dpi=${WINE_RUN_DPI:-96}
[ "$dpi" = 96 ] || prefix=$prefix-dpi$dpi
export WINEPREFIX=$prefix
export WINEDEBUG=-all
# Unix file names in UTF-8; Windows code page 1252. A test may ask for another
# UTF-8 locale (and with it Wine's user language) in WINE_RUN_LOCALE.
export LC_ALL=${WINE_RUN_LOCALE:-C.UTF-8}
export WINEDLLOVERRIDES="mscoree,mshtml="   # no offer to install Mono or Gecko

# A 9-point font of the given face as the registry holds a LOGFONTW: height
# -12 (9 points at 96 dpi), weight 400, DEFAULT_CHARSET, face in UTF-16
# padded to 32 characters; in the hex form of .reg files.
ui_font() {
  {
    printf '\364\377\377\377'; head -c 12 /dev/zero
    printf '\220\001\000\000\000\000\000\001'; head -c 4 /dev/zero
    { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE; head -c 64 /dev/zero; } | head -c 64
  } | od -An -v -tx1 | tr -s ' \n' ',' | sed 's/^,//; s/,$//'
}

mkdir -p "$(dirname "$prefix")"
(
  flock 9
  # A prefix set up by another version of this script is set up again, so that
  # its settings (fonts among them) are the ones written here.
  stamp=$(sha256sum "$0" | cut -d ' ' -f 1)
  if [ "$(cat "$prefix/.booted" 2>/dev/null)" != "$stamp" ]; then
    wineboot --init >/dev/null 2>&1
    # A registry file in UTF-16, so the Japanese name reaches Wine whatever
    # the locale. Wine's own window texts (captions, menus, message boxes)
    # are drawn by Wine in IPAPGothic too, as on a Japanese system.
    {
      printf 'Windows Registry Editor Version 5.00\r\n\r\n'
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
      printf '"ＭＳ Ｐゴシック"="IPAPGothic"\r\n\r\n'
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Decorated"="N"\r\n\r\n'
      # A program that crashes ends with its exit code, as under ctest it must,
      # instead of waiting behind Wine's crash dialog for a click.
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n\r\n'
      printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n\r\n' "$dpi"
      printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics]\r\n'
      for metric in CaptionFont SmCaptionFont MenuFont MessageFont StatusFont; do
        printf '"%s"=hex:%s\r\n' "$metric" "$(ui_font IPAPGothic)"
      done
    } | iconv -f UTF-8 -t UTF-16 >"$prefix/fonts.reg"
    wine regedit /S "$prefix/fonts.reg" >/dev/null 2>&1
    wineserver --wait
    echo "$stamp" > "$prefix/.booted"
  fi
) 9>"$prefix.lock"
[ $# -gt 0 ] || exit 0

# The program's output goes through files of this script's own. The first
# program of a session starts the prefix's processes (wineserver, services,
# the desktop's explorer.exe), and they keep whatever streams that program
# had for as long as the session lives: given the caller's pipe, they would
# hold it open after the program has ended (ctest waits for its end of file).
# tail relays each file as it grows and stops once the program has ended.
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
wine "$@" <&0 >"$out" 2>"$err" &
program=$!
trap 'kill "$program" 2>/dev/null' TERM INT HUP
tail -s 0.1 -n +1 -f --pid="$program" "$out" &
out_relay=$!
tail -s 0.1 -n +1 -f --pid="$program" "$err" >&2 &
err_relay=$!
status=0
wait "$program" || status=$?
# A signal ends the wait early: wait again for the program itself.
while kill -0 "$program" 2>/dev/null; do wait "$program" || status=$?; done
wait "$out_relay" "$err_relay" || true
exit "$status"
