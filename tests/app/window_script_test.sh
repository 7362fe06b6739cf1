#!/usr/bin/env bash
# A timeline played in a window plays the same game as headless: the run that sells a
# load headless sells it in a window too, and both end in the same state.
set -u
bin=$1
script=$(cd "$(dirname "$0")" && pwd)/sell-a-load.json
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share"
fail=0

headless=$("$bin" --headless --seconds 40 --scene WoodCollect --script "$script" --dump-state \
  --data-dir "$tmp/headless" 2>"$tmp/headless.log")
windowed=$("$bin" --scene WoodCollect --script "$script" --screenshot "$tmp/shot.png" --at 40 --dump-state \
  --width 640 --height 360 --data-dir "$tmp/windowed" 2>"$tmp/windowed.log")
rc=$?

grep -q '"sales": 1,' <<<"$headless" || { echo "FAIL: the timeline sells no load headless"; fail=1; }
if [ "$rc" -ne 0 ] || [ ! -s "$tmp/shot.png" ]; then
  echo "FAIL: the windowed run exited $rc without its screenshot"; cat "$tmp/windowed.log"; fail=1
elif [ "$headless" != "$windowed" ]; then
  echo "FAIL: the windowed run with the same timeline ends in another state:"
  diff <(echo "$headless") <(echo "$windowed") | head -20
  fail=1
fi
exit $fail
