#!/usr/bin/env bash
# Installs what is missing, builds and runs every test offscreen; then builds again with
# AddressSanitizer and UBSan and runs every test that is not labelled "widget" there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVANE_BUILD_DIR:-$root/build}
sanitize_build=${NORVANE_SANITIZE_BUILD_DIR:-$root/build-sanitize}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" "$@")
# A CI machine may have little disk, and nothing after this reads the plain tree again.
if [[ ${CI:-} == true ]]; then rm -rf "$build"; fi

# Line tables are all a sanitizer's report needs; full debug information in every statically
# linked test would make this tree about twice the size of the plain one.
NORVANE_BUILD_DIR=$sanitize_build "$root/scripts/build.sh" -DNORVANE_SANITIZE=address,undefined -DNORVANE_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
export ASAN_OPTIONS=detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd "$sanitize_build"
ctest --output-on-failure --parallel "$(nproc)" -LE widget "$@"
"$root/scripts/run-fuzz.sh"
