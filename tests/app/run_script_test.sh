#!/usr/bin/env bash
# scripts/run on a machine where installing and building take a while: it says what it
# is doing, passes the build's progress on, then starts the game with the arguments;
# stdout stays the game's. The install and build steps are stand-ins that print what
# the real ones print.
set -u
src=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
mkdir -p "$tmp/scripts" "$tmp/build/app"
cp "$src/scripts/run" "$tmp/scripts/run"
cat > "$tmp/scripts/install-deps.sh" <<'STUB'
#!/bin/sh
echo "install-deps: installing libbullet-dev"
echo "Setting up libbullet-dev (3.24) ..."
STUB
cat > "$tmp/scripts/build.sh" <<'STUB'
#!/bin/sh
echo "[ 10%] Built target engine_math"
echo "[ 50%] Building CXX object engine/physics/CMakeFiles/engine_physics.dir/World.cpp.o"
echo "[100%] Linking CXX executable islehaul"
[ -n "${FAIL_BUILD:-}" ] && { echo "World.cpp:1: error: expected ';'" >&2; exit 1; }
printf '#!/bin/sh\necho "game: $*"\n' > "$ISLEHAUL_BUILD_DIR/app/islehaul"
chmod +x "$ISLEHAUL_BUILD_DIR/app/islehaul"
STUB
chmod +x "$tmp/scripts/"*
export ISLEHAUL_BUILD_DIR="$tmp/build"

out=$("$tmp/scripts/run" --headless --seconds 3 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: scripts/run exited $rc"; fail=1; }
[ "$out" = "game: --headless --seconds 3" ] || { echo "FAIL: stdout is not the game's alone: $out"; fail=1; }
# What it says, in this order.
expected=(
  'scripts/run: checking the Debian packages'
  'install-deps: installing libbullet-dev'
  'Setting up libbullet-dev'
  'scripts/run: building into .* \(a first build takes a few minutes\)'
  '\[ 50%\] Building CXX object'
  '\[100%\] Linking CXX executable islehaul'
  'scripts/run: starting the game'
)
line=0
for p in "${expected[@]}"; do
  at=$(grep -nE -- "$p" "$tmp/err" | head -1 | cut -d: -f1)
  if [ -z "$at" ] || [ "$at" -le "$line" ]; then
    echo "FAIL: no line /$p/ after line $line of what scripts/run said:"; cat "$tmp/err"; fail=1; break
  fi
  line=$at
done
grep -q 'Built target' "$tmp/err" && { echo "FAIL: up-to-date targets are listed"; fail=1; }

# A failed build is shown and stops the run before the game starts.
rm -f "$tmp/build/app/islehaul"
out=$(FAIL_BUILD=1 "$tmp/scripts/run" 2>"$tmp/err")
rc=$?
[ "$rc" -ne 0 ] && [ -z "$out" ] || { echo "FAIL: a failed build went on to the game (exit $rc)"; fail=1; }
grep -q "error: expected ';'" "$tmp/err" || { echo "FAIL: the build's error is not shown"; cat "$tmp/err"; fail=1; }
exit $fail
