#!/usr/bin/env bash
# Installs the Debian packages that the Linux build needs, with --build only
# those (what a user's build and the demo take: no GoogleTest, no test tools),
# else those and what the tests need too; and any others given; all when missing.
# Usage: scripts/deps.sh [--build] [extra-package...]
set -euo pipefail
build=(cmake g++ make qt6-base-dev qt6-svg-dev fonts-ipafont-gothic)
# The tests' tools, and the real WAV writers whose output the tests convert.
tests=(libgtest-dev sox locales ffmpeg python3 xvfb dbus-daemon dbus-bin at-spi2-core
       python3-pyatspi orca speech-dispatcher qt6-translations-l10n lame mpg321
       gstreamer1.0-tools gstreamer1.0-plugins-good vorbis-tools sndfile-programs)
if [ "${1:-}" = --build ]; then
  shift
  tests=()
fi
"$(dirname "$0")/install_missing.sh" "${build[@]}" "${tests[@]}" "$@"
