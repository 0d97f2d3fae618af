#!/usr/bin/env bash
# Installs the Debian packages that the Linux build and its tests need, and
# any others given, when missing.
# Usage: scripts/deps.sh [extra-package...]
set -euo pipefail
"$(dirname "$0")/install_missing.sh" cmake g++ make libgtest-dev qt6-base-dev fonts-ipafont-gothic \
  sox locales ffmpeg python3 xvfb dbus-daemon dbus-bin at-spi2-core python3-pyatspi \
  orca speech-dispatcher qt6-translations-l10n "$@"
