#!/usr/bin/env bash
# Runs the program as a user would and checks exit codes and what it prints.
set -u
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

expect() {  # expect CODE PATTERN -- ARGS...
  local code=$1 pattern=$2
  shift 3
  local out rc
  out=$("$bin" "$@" 2>&1)
  rc=$?
  if [ "$rc" -ne "$code" ]; then
    echo "FAIL: islehaul $* exited $rc, expected $code"; echo "$out" | head -5; fail=1; return
  fi
  if ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL: islehaul $* printed no line matching /$pattern/"; echo "$out" | head -5; fail=1; return
  fi
  if [ "$code" -eq 2 ] && [ "$(wc -l <<<"$out")" -ne 1 ]; then
    echo "FAIL: islehaul $* should print exactly one line on bad input"; echo "$out"; fail=1
  fi
}

echo '[{"at": 0.5, "app": "pause"}, {"at": 0.6, "app": "resume"}]' > "$tmp/ok.json"
echo '[{"at": "soon"}]' > "$tmp/bad.json"
touch "$tmp/afile"

expect 0 '"frames": 120' -- --headless --seconds 2 --dump-state --data-dir "$tmp/data"
expect 0 '"scene": "EngineDemo"' -- --headless --seconds 1 --scene EngineDemo --dump-state --script "$tmp/ok.json"
# Scripted taps are a finger's: the shop opens and closes; a tap on nothing is counted.
echo '[{"at": 3, "tap": "Canvas/ShopButton"}, {"at": 3.5, "tap": "Canvas/ShopPanel/CloseButton"},
       {"at": 4, "tap": "Canvas/Nope"}]' > "$tmp/taps.json"
expect 0 '"failedTaps": 1,' -- --headless --seconds 5 --scene WoodCollect --dump-state --script "$tmp/taps.json" \
  --data-dir "$tmp/taps"
expect 0 '^0 ' -- --list-scenes
expect 0 'Usage' -- --help
expect 2 'unknown scene "Nope"' -- --headless --seconds 1 --scene Nope
expect 2 'cannot read script' -- --headless --seconds 1 --script "$tmp/missing.json"
expect 2 'event 0' -- --headless --seconds 1 --script "$tmp/bad.json"
expect 2 'must not be negative' -- --headless --seconds -3
expect 2 'needs --seconds' -- --headless
expect 2 'not a folder' -- --headless --seconds 1 --data-dir "$tmp/afile"
expect 2 'not expected' -- --frobnicate
expect 2 'needs the windowed front end' -- --headless --seconds 1 --screenshot "$tmp/x.png"
expect 2 'needs the windowed front end' -- --headless --seconds 1 --dump-layout "$tmp/layout.json"

# The program itself loads no window, GL or SDL library; only the window module does.
if command -v ldd >/dev/null; then
  if ldd "$bin" | grep -qiE 'libSDL2|libGL|libEGL|libX11|libwayland|libepoxy'; then
    echo "FAIL: the headless program links window or GL libraries:"; ldd "$bin" | grep -iE 'SDL|GL|X11|wayland|epoxy'
    fail=1
  fi
fi

# Headless runs repeat exactly.
a=$("$bin" --headless --seconds 3 --dump-state 2>/dev/null)
b=$("$bin" --headless --seconds 3 --dump-state 2>/dev/null)
[ "$a" = "$b" ] || { echo "FAIL: two identical headless runs differ"; fail=1; }

exit $fail
