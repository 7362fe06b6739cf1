#!/usr/bin/env bash
# xvfb-test.sh SCREEN COMMAND...: runs COMMAND under an X server of its own (SCREEN as
# "1280x720x24"). Dozens of drawing tests start a server at once; choosing a free
# display number and starting the server happen under one lock, so two of them never
# take the same number (xvfb-run -a can race there and fail a test that passed).
set -u
screen=$1
shift
exec 9>"${TMPDIR:-/tmp}/islehaul-xvfb.lock"
flock 9
n=99
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
server=$!
for _ in $(seq 200); do
  [ -e "/tmp/.X11-unix/X$n" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
flock -u 9
exec 9>&-
if [ ! -e "/tmp/.X11-unix/X$n" ]; then
  echo "xvfb-test: the X server on :$n did not start" >&2
  kill "$server" 2>/dev/null
  exit 1
fi
DISPLAY=":$n" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
