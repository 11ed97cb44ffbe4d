#!/usr/bin/env bash
# Runs the benchmarks behind docs/performance.md and prints its table in markdown.
# Usage: bench/run_table.sh [BUILD_DIR]   (default: build; a RelWithDebInfo tree with quarxel_bench)
# QUARXEL_BENCH_CORE picks the core every run is pinned to (default 7); QUARXEL_BENCH_FILTER narrows
# the frame benchmarks (default: every minigame level and the floor). The JSON of each run is kept in
# BUILD_DIR/bench-results/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench="$build/bench/quarxel_bench"
core=${QUARXEL_BENCH_CORE:-7}
filter=${QUARXEL_BENCH_FILTER:-'BM_MinigameFrame|BM_FloorFrame'}
out="$build/bench-results"
[ -x "$bench" ] || { echo "No $bench: build the tree first (cmake --build $build)." >&2; exit 1; }
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

run() {  # name filter [more benchmark options]
  taskset -c "$core" "$bench" --benchmark_filter="$2" "${@:3}" --benchmark_out="$out/$1.json" \
    --benchmark_out_format=json >"$out/$1.txt" 2>&1 || { cat "$out/$1.txt" >&2; exit 1; }
}
# Each in its own process: the memory high-water mark is the process's.
run frames "$filter"
# Start-up varies most from run to run (fresh memory faulted in): the median of nine runs each.
run startup 'BM_SharedMediaThroughTheLoader|BM_SameFilesDecodedAlone' --benchmark_repetitions=9 \
  --benchmark_report_aggregates_only=true
run memory 'BM_PeakMemory'

python3 - "$out" "$build" "$core" <<'EOF'
import json, os, subprocess, sys
out, build, core = sys.argv[1:4]
def load(name, aggregate=None):
    runs = json.load(open(os.path.join(out, name + ".json")))["benchmarks"]
    return {b["run_name"].split("/iterations")[0]: b for b in runs if b.get("aggregate_name") == aggregate}
frames, startup, memory = load("frames"), load("startup", "median"), load("memory")
def ms(b, key):
    return "%.2f" % b[key] if key in b else "-"
build_type = ""
for line in open(os.path.join(build, "CMakeCache.txt")):
    if line.startswith("CMAKE_BUILD_TYPE:"):
        build_type = line.split("=", 1)[1].strip()
build_type = build_type or "RelWithDebInfo (the default)"
print("Conditions: %d cores, pinned to core %s; SDL offscreen video, software renderer, dummy audio; %s build; %s." %
      (os.cpu_count(), core, build_type, subprocess.run(["date", "-u", "+%Y-%m-%d %H:%M UTC"], capture_output=True, text=True).stdout.strip()))
print()
def frame_rows(prefix, title):
    print("| %s | frames | mean ms | p99 ms | cpu mean ms | cpu p99 ms |" % title)
    print("|---|---:|---:|---:|---:|---:|")
    rows = [(n.split("/", 1)[1], b) for n, b in frames.items() if n.startswith(prefix)]
    for name, b in rows:
        print("| %s | %d | %s | %s | %s | %s |" % (name, b.get("frames", 0), ms(b, "mean_ms"), ms(b, "p99_ms"),
                                              ms(b, "cpu_mean_ms"), ms(b, "cpu_p99_ms")))
    return rows
games = frame_rows("BM_MinigameFrame/", "Minigame level")
if games:
    busiest = max(games, key=lambda g: g[1].get("cpu_mean_ms", 0))
    print("| **busiest: %s** | | %s | %s | **%s** | **%s** (target <= 2) |" % (busiest[0], ms(busiest[1], "mean_ms"), ms(busiest[1], "p99_ms"),
                                                                  ms(busiest[1], "cpu_mean_ms"), ms(busiest[1], "cpu_p99_ms")))
print()
frame_rows("BM_FloorFrame/", "Floor")
print("| target | | | <= 3 | | |")
print()
loader, alone = startup["BM_SharedMediaThroughTheLoader"], startup["BM_SameFilesDecodedAlone"]
print("| Start-up (thread CPU time, drawing off, median of 9 runs) | ms |")
print("|---|---:|")
print("| shared media through the loader | %.1f |" % loader["cpu_time"])
print("| the same files loaded alone | %.1f |" % alone["cpu_time"])
print("| ratio (target <= 1.25) | **%.2f** |" % (loader["cpu_time"] / alone["cpu_time"]))
print()
m = memory["BM_PeakMemory"]
print("| Peak resident memory (VmHWM) | MB |")
print("|---|---:|")
print("| after start-up | %.1f |" % m["startup_MB"])
print("| after the floor (3 rows, boss area) | %.1f |" % m["floor_MB"])
print("| after every minigame level (target <= 120) | **%.1f** |" % m["peak_MB"])
print("| resident at the end | %.1f |" % m["rss_end_MB"])
EOF
