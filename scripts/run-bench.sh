#!/usr/bin/env bash
# Builds and runs every benchmark; each prints its figures beside the baseline of the same run.
# Extra arguments go to every benchmark program (e.g. --benchmark_min_time=0.2).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVANE_BENCH_BUILD_DIR:-$root/build-bench}
"$root/scripts/install-deps.sh"
NORVANE_BUILD_DIR=$build CMAKE_BUILD_TYPE=Release "$root/scripts/build.sh" -DNORVANE_BENCH=ON
export QT_QPA_PLATFORM=offscreen
for bench in "$build"/bench/bench_*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench" "$@"
done
