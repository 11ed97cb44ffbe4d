#!/usr/bin/env bash
# Builds the sanitizer tree (build-asan: Debug, ASan + UBSan, as ./test.sh builds it) and runs the
# whole-game soak there, niced, with the leak checker on. Without arguments: the hour, seed 7.
# Usage: tests/soak/run.sh [GAME_SECONDS (3600)] [SEED (7)]
# The soak's own lines, a progress line every five minutes of game time and its summary, go to
# standard error and standard output; keep them with `... 2>&1 | tee soak.log`.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-3600}
seed=${2:-7}
tree=$PWD/build-asan

if [ ! -f "$tree/build.ninja" ]; then
  cmake -S . -B "$tree" -G Ninja -DQUARXEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQUARXEL_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1
fi
nice cmake --build "$tree" --target quarxel_tests --parallel "$(nproc)"

cd "$tree"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QUARXEL_SOAK_SECONDS=$seconds QUARXEL_SOAK_SEED=$seed \
  exec nice -n 19 ./tests/quarxel_tests --gtest_filter='WholeGameSoakTest.*'
