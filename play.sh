#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
install_missing_packages
build_tree build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: run it as 'xvfb-run -s \"-screen 0 1024x768x24\" ./play.sh' or from a desktop session." >&2
  exit 1
fi
exec ./build/quarxel "$@"
