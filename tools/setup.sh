#!/usr/bin/env bash
# Shared by play.sh and test.sh: install the Debian packages that are missing, then configure and
# build one tree. Safe to run again: installed packages and up-to-date builds are left alone.
set -euo pipefail

QUARXEL_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libpng-dev zlib1g-dev libfreetype-dev libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core espeak-ng
  xvfb xauth x11-apps
)

install_missing_packages() {
  local missing=()
  for pkg in "${QUARXEL_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_tree DIR [cmake options...]
build_tree() {
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}
