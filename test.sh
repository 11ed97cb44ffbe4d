#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite headless: once in the normal build and
# once in an AddressSanitizer + UndefinedBehaviorSanitizer build, then the fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
# clang and its runtime build the fuzz targets.
install_missing_packages clang libclang-rt-14-dev

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs=$(nproc)

build_tree build
(cd build && ctest --output-on-failure --parallel "$jobs" --timeout 300)

build_tree build-asan -DQUARXEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure --parallel "$jobs" --timeout 300)

# Each fuzz target for a few seconds, after its kept crash inputs.
tests/fuzz/run.sh
