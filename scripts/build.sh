#!/usr/bin/env bash
# Configures and builds everything into build/ (or $ISLEHAUL_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ISLEHAUL_BUILD_DIR:-$root/build}
jobs=${ISLEHAUL_JOBS:-$(nproc 2>/dev/null || echo 2)}
# A compiler process of this code base can take well over 1 GB: keep the jobs within memory.
avail_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
if [ "${avail_kb:-0}" -gt 0 ]; then
  by_memory=$(( avail_kb / 1500000 ))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$jobs" -gt "$by_memory" ] && jobs=$by_memory
fi
launcher=()
# ccache, when the machine has it, makes rebuilds in several build folders cheap.
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
# ISLEHAUL_SANITIZE=ON builds with address and undefined-behaviour checks (use its own build folder).
sanitize=()
if [ -n "${ISLEHAUL_SANITIZE:-}" ]; then sanitize=(-DISLEHAUL_SANITIZE="$ISLEHAUL_SANITIZE"); fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${sanitize[@]}" >/dev/null
cmake --build "$build" -j"$jobs"
