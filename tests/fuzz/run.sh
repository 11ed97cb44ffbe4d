#!/usr/bin/env bash
# Builds the fuzz targets in build-fuzz (clang, libFuzzer, ASan + UBSan) and runs each one for a
# bounded time from its seed corpus, after replaying every kept crash input.
# Usage: tests/fuzz/run.sh [SECONDS_PER_TARGET (6)] [TARGETS_AT_ONCE (1)]
# New inputs gather in build-fuzz/corpus/, crash inputs in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-6}
at_once=${2:-1}
tree=$PWD/build-fuzz

if [ ! -f "$tree/build.ninja" ]; then
  cmake -S . -B "$tree" -G Ninja -DQUARXEL_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++
fi
cmake --build "$tree" --target fuzz_targets --parallel "$(nproc)"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$tree/crashes"

# target and its seed corpus
targets="vid_reader:vid minigame_config:vid cabinet:cabinet profile:profile dynamic:dynamic
http_reply:http_reply board_reply:board_reply image:image wav:wav ogg:ogg"

run_target() {
  local name=${1%%:*} seeds=$PWD/tests/fuzz/corpus/${1##*:} kept=$PWD/tests/fuzz/regressions/${1%%:*}
  local binary=$tree/tests/fuzz/fuzz_$name grown=$tree/corpus/$name
  mkdir -p "$grown"
  if [ -d "$kept" ]; then
    "$binary" "$kept"/* >"$tree/crashes/$name-regressions.log" 2>&1 ||
      { cat "$tree/crashes/$name-regressions.log"; echo "fuzz $name: a kept crash input fails again"; return 1; }
  fi
  if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$tree/crashes/$name-" "$grown" "$seeds" >"$tree/crashes/$name.log" 2>&1; then
    echo "fuzz $name: clean, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$tree/crashes/$name.log" | grep -o '[0-9]*$') runs in ${seconds}s"
  else
    tail -n 60 "$tree/crashes/$name.log"
    echo "fuzz $name: FAILED (input kept under $tree/crashes/)"
    return 1
  fi
}
export -f run_target
export tree seconds
echo "$targets" | tr ' ' '\n' | grep . | xargs -P "$at_once" -I{} bash -c 'run_target {}'
