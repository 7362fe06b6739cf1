#!/usr/bin/env bash
# Runs play.py under a fresh Xvfb; tries again (up to three times) when the X server
# it was given is not usable, as happens when parallel xvfb-runs pick the same display.
set -u
here=$(cd "$(dirname "$0")" && pwd)
for attempt in 1 2 3; do
  xvfb-run -a -s "-screen 0 1280x1280x24" python3 "$here/play.py" "$@"
  rc=$?
  [ "$rc" -ne 3 ] && exit "$rc"
  echo "run.sh: no usable X display on attempt $attempt; trying again" >&2
  sleep $((attempt * 2 + RANDOM % 3))
done
exit 1
