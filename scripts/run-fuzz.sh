#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, coverage and AddressSanitizer/UBSan in the whole
# library, and runs each for a bounded time on its seed corpus (NORVANE_FUZZ_SECONDS, default 60).
# New inputs go to a scratch corpus; the seeds in the tree are only read.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVANE_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${NORVANE_FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVANE_FUZZ=ON \
    -DNORVANE_BENCH=OFF -DNORVANE_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null

# target name : seed corpus
targets=(
    "api_replies:$root/tests/api_reads/fixtures"
    "directory_table:$root/tests/customer_directory/fixtures"
    "p2p_frames:$root/fuzz/seeds/p2p_frames"
)

export QT_QPA_PLATFORM=offscreen
# Full stacks on every allocation: Qt has no frame pointers, and the suppressions match by frame.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for entry in "${targets[@]}"; do
    name=${entry%%:*}
    seeds=${entry#*:}
    cmake --build "$build" --parallel "$(nproc)" --target "fuzz_$name"
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "$scratch" "$seeds"
    rm -rf "$scratch"
done
