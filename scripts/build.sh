#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $NORVANE_BUILD_DIR), with $NORVANE_BUILD_JOBS jobs
# (all cores unless set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NORVANE_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$build" --parallel "${NORVANE_BUILD_JOBS:-$(nproc)}"
