#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, coverage and AddressSanitizer/UBSan in the whole
# library, and runs each for a bounded time (NORVANE_FUZZ_SECONDS, default 60) from its seeds,
# printing its executions per second. Leaks are looked for in a second pass over the inputs the
# run kept, not while fuzzing: the leak suppressions match by frame, which needs full stack walks
# through Qt (no frame pointers) on every allocation, and those would slow fuzzing a hundredfold.
# New inputs go to a scratch corpus; the seeds in the tree are only read. A target too slow to fuzz
# (the web engine's page) runs once over what a fast target of the same inputs kept.
# NORVANE_FUZZ_TARGETS="a b" runs only those targets (a replayed one needs the target it replays).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVANE_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${NORVANE_FUZZ_SECONDS:-60}
goal=5000 # executions per second a target should reach in CI

# One line per target: "name:seed folder". A target whose inputs begin with bytes that choose
# what to run writes its own seeds from plain files (see its source); list it under "prefixed".
targets=(
    "api_replies:$root/tests/api_reads/fixtures"
    "directory_table:$root/tests/customer_directory/fixtures"
    "p2p_frames:$root/fuzz/seeds/p2p_frames"
    "pasted_markup:$root/fuzz/seeds/pasted_html"
    "phone_states:$root/fuzz/seeds/phone_states"
)
prefixed=" api_replies "
# One line per replayed target: "name:target whose kept inputs and seeds it runs over".
replayed=(
    "pasted_html:pasted_markup"
)
selected=" ${NORVANE_FUZZ_TARGETS:-} "
chosen() { [[ $selected == "  " || $selected == *" $1 "* ]]; }

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVANE_FUZZ=ON \
    -DNORVANE_BENCH=OFF -DNORVANE_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# An input that fails is kept in the build tree, never in the checkout the script was run from.
artifacts=$build/fuzz/artifacts
mkdir -p "$artifacts"

# fuzz <name> <seeds>: the timed run with fast unwinding and no leak checks; prints the rate.
fuzz() {
    local name=$1 seeds=$2 log=$scratch/$1.log status=0
    ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$scratch/$name" "$seeds" >"$log" 2>&1 || status=$?
    if [[ $status -ne 0 ]]; then
        tail -n 60 "$log"
        echo "fuzz_$name failed (exit $status)"
        return "$status"
    fi
    local rate runs
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$name: $rate executions per second ($runs in $seconds s)"
    [[ $rate -ge $goal ]] || echo "fuzz_$name: below the goal of $goal executions per second"
}

# leaks <name> <seeds>: every kept input and seed once, with full stacks so the suppressions match.
leaks() {
    local name=$1 seeds=$2
    ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt \
        "$build/fuzz/fuzz_$name" -runs=0 -detect_leaks=1 -timeout=10 "$scratch/$name" "$seeds" >"$scratch/$name.leaks" 2>&1 ||
        { cat "$scratch/$name.leaks"; echo "fuzz_$name: leak pass failed"; return 1; }
    echo "fuzz_$name: no leaks in $(find "$scratch/$name" "$seeds" -type f | wc -l) inputs"
}

# replay <name> <fuzzed target> <its seeds>: every input the fuzzed target kept, and its seeds, once
# through this target, leaks looked for; prints how many and how long.
replay() {
    local name=$1 from=$2 seeds=$3 log=$scratch/$1.replay start=$SECONDS
    ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt \
        "$build/fuzz/fuzz_$name" -runs=0 -detect_leaks=1 -timeout=10 -rss_limit_mb=2048 "$scratch/$from" "$seeds" \
        >"$log" 2>&1 || { tail -n 60 "$log"; echo "fuzz_$name: failed on an input that fuzz_$from kept"; return 1; }
    echo "fuzz_$name: $(find "$scratch/$from" "$seeds" -type f | wc -l) inputs of fuzz_$from, no faults or leaks," \
        "in $((SECONDS - start)) s"
}

declare -A seedsOf
for entry in "${targets[@]}"; do
    name=${entry%%:*}
    seeds=${entry#*:}
    chosen "$name" || continue
    cmake --build "$build" --parallel "${NORVANE_FUZZ_JOBS:-$(nproc)}" --target "fuzz_$name"
    mkdir -p "$scratch/$name"
    if [[ $prefixed == *" $name "* ]]; then
        NORVANE_FUZZ_SEEDS_FROM=$seeds NORVANE_FUZZ_SEEDS_TO=$scratch/$name.seeds "$build/fuzz/fuzz_$name"
        seeds=$scratch/$name.seeds
    fi
    seedsOf[$name]=$seeds
    fuzz "$name" "$seeds"
    leaks "$name" "$seeds"
done

for entry in "${replayed[@]}"; do
    name=${entry%%:*}
    from=${entry#*:}
    chosen "$name" || continue
    if [[ -z ${seedsOf[$from]:-} ]]; then
        echo "fuzz_$name replays what fuzz_$from keeps: run both"
        exit 1
    fi
    cmake --build "$build" --parallel "${NORVANE_FUZZ_JOBS:-$(nproc)}" --target "fuzz_$name"
    replay "$name" "$from" "${seedsOf[$from]}"
done
