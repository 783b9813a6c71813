#!/usr/bin/env bash
# Builds and runs every benchmark; each prints its figures beside the baseline of the same run.
# Extra arguments go to every benchmark program (e.g. --benchmark_min_time=0.2). Every benchmark
# runs even when one fails; the script fails if any did.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVANE_BENCH_BUILD_DIR:-$root/build-bench}
"$root/scripts/install-deps.sh"
NORVANE_BUILD_DIR=$build CMAKE_BUILD_TYPE=Release "$root/scripts/build.sh" -DNORVANE_BENCH=ON
export QT_QPA_PLATFORM=offscreen
# The modules the programs load on first use are in the program's folder, apart from the benchmarks.
export NORVANE_MODULE_DIR=$build/app
failed=()
for bench in "$build"/bench/bench_*; do
    # CMake's bench_*_autogen folders match the pattern too.
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    if ! "$bench" "$@"; then
        failed+=("$(basename "$bench")")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed: ${failed[*]}" >&2
    exit 1
fi
