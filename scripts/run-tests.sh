#!/usr/bin/env bash
# Installs what is missing, builds and runs every test offscreen (and on a private Xvfb server where
# xvfb-run exists); then builds again with AddressSanitizer and UBSan and runs every test there too.
# Tests write only into the build trees or temporary folders: in a git checkout the run fails when a
# file appears outside build*/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVANE_BUILD_DIR:-$root/build}
sanitize_build=${NORVANE_SANITIZE_BUILD_DIR:-$root/build-sanitize}

# What the checkout holds outside the build trees, ignored files included.
checkout_files() {
    git -C "$root" status --porcelain --ignored --untracked-files=all 2>/dev/null | grep -v -E '^.. "?build[^/]*/' || true
}
in_git=false
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then in_git=true; fi
if $in_git; then before=$(checkout_files); fi

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
plain_tests=$(cd "$build" && ctest -N "$@" | sed -n 's/^Total Tests: //p')
started=$(date +%s)
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" "$@")
plain_seconds=$(($(date +%s) - started))
echo "Plain pass: $plain_tests test programs in $plain_seconds s"
# A CI machine may have little disk, and nothing after this reads the plain tree again.
if [[ ${CI:-} == true ]]; then rm -rf "$build"; fi

# Line tables are all a sanitizer's report needs; full debug information in every statically
# linked test would make this tree about twice the size of the plain one. Assertions stay on.
NORVANE_BUILD_DIR=$sanitize_build "$root/scripts/build.sh" -DNORVANE_SANITIZE=address,undefined -DNORVANE_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1"
# The sanitizer runtime of this compiler misreads some dynamic thread-local blocks as an old C
# library's layout when it intercepts __tls_get_addr; the leak check at exit then crashes
# ("Tracer caught signal 11") now and then. Without the interception every block is still scanned
# through the thread's own pointers.
export ASAN_OPTIONS=detect_stack_use_after_return=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
sanitize_tests=$(cd "$sanitize_build" && ctest -N "$@" | sed -n 's/^Total Tests: //p')
(cd "$sanitize_build" && ctest --output-on-failure --parallel "$(nproc)" "$@")
echo "Test programs: $plain_tests in the plain pass ($plain_seconds s), $sanitize_tests under the sanitizers"
if [[ $plain_tests != "$sanitize_tests" ]]; then
    echo "The sanitizer pass ran another set of test programs than the plain pass"
    exit 1
fi
"$root/scripts/run-fuzz.sh"

if $in_git; then
    after=$(checkout_files)
    if [[ $after != "$before" ]]; then
        echo "Files appeared in the checkout outside build*/ during the run:"
        diff <(echo "$before") <(echo "$after") | sed -n 's/^> /  /p'
        exit 1
    fi
    echo "The checkout holds no new file outside build*/"
fi
