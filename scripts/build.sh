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
# ISLEHAUL_FUZZ=ON adds the fuzz targets and builds with clang; ISLEHAUL_BENCH=OFF leaves out the
# benchmarks. ISLEHAUL_TARGETS names what to build (default: everything).
options=()
for option in ISLEHAUL_SANITIZE ISLEHAUL_FUZZ ISLEHAUL_BENCH; do
  if [ -n "${!option:-}" ]; then options+=(-D"$option"="${!option}"); fi
done
if [ "${ISLEHAUL_FUZZ:-OFF}" = "ON" ] && [ ! -f "$build/CMakeCache.txt" ]; then
  options+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${options[@]}" >/dev/null
targets=()
for target in ${ISLEHAUL_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$build" -j"$jobs" "${targets[@]}"
