#!/usr/bin/env bash
# leaves-nothing.sh COMMAND...: runs a test program with a temporary folder, a home
# and a data home of its own, and fails when it leaves a file in any of them: tests
# clean up after themselves and never write where the player's data lives.
set -u
box=$(mktemp -d)
trap 'rm -rf "$box"' EXIT
mkdir -p "$box/tmp" "$box/home"
chmod 755 "$box" && chmod 1777 "$box/tmp"  # as /tmp: a test may run a step as another user
# Caches of the system's libraries (Mesa's shaders) stay where they were.
export XDG_CACHE_HOME="${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}"
TMPDIR="$box/tmp" HOME="$box/home" XDG_DATA_HOME="$box/home/.local/share" "$@"
rc=$?
left=$(cd "$box" && find tmp home -mindepth 1 | head -10)
if [ -n "$left" ]; then
  echo "FAIL: the test left files behind (in its temporary folder or the user's data folder):"
  echo "$left"
  [ "$rc" -eq 0 ] && rc=1
fi
exit "$rc"
