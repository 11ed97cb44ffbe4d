#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite headless: once in the normal build and
# once in an AddressSanitizer + UndefinedBehaviorSanitizer build, then the fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
# clang and its runtime build the fuzz targets; lld links every tree in a fraction of the time.
install_missing_packages clang libclang-rt-14-dev lld

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs=$(nproc)

# The test passes build what the tests run: the benchmarks stay out. Line tables (-g1) keep every
# sanitizer report's and debugger's file and line, and compile about a quarter faster than full
# debugging information, which no test pass reads.
build_tree build -DQUARXEL_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
(cd build && ctest --output-on-failure --parallel "$jobs" --timeout 300)

build_tree build-asan -DQUARXEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQUARXEL_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure --parallel "$jobs" --timeout 300)

# Each fuzz target for a few seconds, after its kept crash inputs; one target a core.
tests/fuzz/run.sh 6 "$jobs"
