#!/usr/bin/env bash
# Configures and builds everything into build/ (or $ISLEHAUL_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ISLEHAUL_BUILD_DIR:-$root/build}
jobs=$(nproc 2>/dev/null || echo 2)
launcher=()
# ccache, when the machine has it, makes rebuilds in several build folders cheap.
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$jobs"
