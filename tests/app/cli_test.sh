#!/usr/bin/env bash
# The command line as a user meets it: a table of runs, each with the exit code it must
# end with and the lines it must (and must not) print. Bad input gets exactly one line
# on stderr and exit 2, before anything is played.
#
#   expect CODE PATTERN... -- ARGS...   every PATTERN (grep -E) matches a line of the output
#   absent=PATTERN expect ...           and no line matches PATTERN
#   most=N expect ...                   and the output has at most N lines
set -u
bin=$1
tmp=$(mktemp -d)
chmod 755 "$tmp"  # a row below runs as another user
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
# The user's own data folder stays out of reach: each run that plays names its own.
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share"
mkdir -p "$HOME"
fail=0
n=0

expect() {
  local code=$1
  shift
  local patterns=()
  while [ "$1" != "--" ]; do patterns+=("$1"); shift; done
  shift
  run_and_check "$code" "${patterns[@]}" -- "$bin" "$@"
}

# run_and_check CODE PATTERN... -- COMMAND...: what expect checks, for any command.
run_and_check() {
  local code=$1
  shift
  local patterns=()
  while [ "$1" != "--" ]; do patterns+=("$1"); shift; done
  shift
  n=$((n + 1))
  local out rc
  out=$(timeout 120 "$@" 2>&1)
  rc=$?
  local what="row $n: ${*:2}"
  if [ "$rc" -ne "$code" ]; then
    echo "FAIL $what: exited $rc, expected $code"; echo "$out" | head -5; fail=1; return
  fi
  local p
  for p in "${patterns[@]}"; do
    if ! grep -qE -- "$p" <<<"$out"; then
      echo "FAIL $what: no line matches /$p/"; echo "$out" | head -8; fail=1; return
    fi
  done
  if [ -n "${absent:-}" ] && grep -qE -- "$absent" <<<"$out"; then
    echo "FAIL $what: a line matches /$absent/"; grep -E -- "$absent" <<<"$out" | head -3; fail=1; return
  fi
  local lines
  lines=$(grep -c '' <<<"$out")
  if [ "$code" -eq 2 ] && [ "$lines" -ne 1 ]; then
    echo "FAIL $what: bad input should get exactly one line"; echo "$out" | head -8; fail=1; return
  fi
  if [ -n "${most:-}" ] && [ "$lines" -gt "$most" ]; then
    echo "FAIL $what: $lines lines, at most $most expected"; sort <<<"$out" | uniq -c | sort -rn | head -5; fail=1
  fi
}

echo '[{"at": 0.5, "app": "pause"}, {"at": 0.6, "app": "resume"}]' > "$tmp/ok.json"
echo '[{"at": "soon"}]' > "$tmp/bad.json"
touch "$tmp/afile"
d=0  # "$tmp/data$((d += 1))" is a new data folder for each run

# --- runs that play ---------------------------------------------------------------
expect 0 '"frames": 120' -- --headless --seconds 2 --dump-state --data-dir "$tmp/data$((d += 1))"
expect 0 '"scene": "EngineDemo"' -- --headless --seconds 1 --scene EngineDemo --dump-state --script "$tmp/ok.json" --data-dir "$tmp/data$((d += 1))"
expect 0 '^0 LoadingScene$' '^3 SheepHerding$' -- --list-scenes
expect 0 'Usage' '--bot +Every mode plays itself' '--verbose' -- --help

# --- scenes by build index, and by name in any case (with a note) -----------------
expect 0 '"scene": "SheepHerding"' -- --headless --seconds 1 --scene 3 --dump-state --data-dir "$tmp/data$((d += 1))"
expect 0 '"scene": "LoadingScene"' -- --headless --seconds 1 --scene 0 --dump-state --data-dir "$tmp/data$((d += 1))"
expect 0 '^islehaul: note: taking scene "AntColony" for "antcolony"$' '"scene": "AntColony"' -- \
  --headless --seconds 1 --scene antcolony --dump-state --data-dir "$tmp/data$((d += 1))"

# Scripted taps are a finger's: the shop opens and closes; a tap on nothing is counted.
echo '[{"at": 3, "tap": "Canvas/ShopButton"}, {"at": 3.5, "tap": "Canvas/ShopPanel/CloseButton"},
       {"at": 4, "tap": "Canvas/Nope"}]' > "$tmp/taps.json"
expect 0 '"failedTaps": 1,' -- --headless --seconds 5 --scene WoodCollect --dump-state --script "$tmp/taps.json" \
  --data-dir "$tmp/data$((d += 1))"
expect 2 'unknown scene "Nope"' -- --headless --seconds 1 --scene Nope
expect 2 'unknown scene "6"' -- --headless --seconds 1 --scene 6
expect 2 'unknown scene "-1"' -- --headless --seconds 1 --scene -1

# --- bad input: one line, exit 2, nothing played -----------------------------------
expect 2 'cannot read script' -- --headless --seconds 1 --script "$tmp/missing.json"
expect 2 'event 0' -- --headless --seconds 1 --script "$tmp/bad.json"
for v in nan inf -inf 1e12 604801 0 -3; do
  expect 2 '^islehaul: --seconds: must be a number of seconds above 0 and at most 604800, not ' -- --headless --seconds "$v"
done
expect 2 '^islehaul: --seconds: is not a number' -- --headless --seconds abc
for v in nan inf 1e12 -1; do
  expect 2 '^islehaul: --at: must be a number of seconds from 0 to 604800, not ' -- --screenshot "$tmp/x.png" --at "$v"
done
expect 2 'needs --seconds' -- --headless
expect 2 'not a folder' -- --headless --seconds 1 --data-dir "$tmp/afile"
expect 2 '^islehaul: --data-dir is empty' -- --headless --seconds 1 --data-dir ""
expect 2 'not expected' -- --frobnicate
expect 2 'needs the windowed front end' -- --headless --seconds 1 --screenshot "$tmp/x.png"
expect 2 '--at needs --screenshot' -- --at 1
# A screenshot that could not be written is known before the run, not after it.
expect 2 "^islehaul: --screenshot $tmp/missing/x.png: the folder $tmp/missing does not exist" -- \
  --screenshot "$tmp/missing/x.png" --at 1 --data-dir "$tmp/data$((d += 1))"
expect 2 "^islehaul: --screenshot $tmp: is a folder" -- --screenshot "$tmp" --at 1 --data-dir "$tmp/data$((d += 1))"
expect 2 "^islehaul: --screenshot $tmp/afile/x.png: $tmp/afile is not a folder" -- \
  --screenshot "$tmp/afile/x.png" --at 1 --data-dir "$tmp/data$((d += 1))"
expect 2 'needs the windowed front end' -- --headless --seconds 1 --dump-layout "$tmp/layout.json"

# --- a data folder that cannot be written: the real reason, as a warning -----------
# The truck game plays on without saving, and says so once more when it would save.
unwritable() {  # unwritable REASON -- COMMAND...
  local reason=$1
  shift 2
  run_and_check 0 "^warning: Saving is off: the data folder .* cannot be written \\($reason\\)$" \
    '^warning: Saving is off: the game is not saved$' '"scene": "WoodCollect"' -- "$@" \
    --headless --seconds 3 --scene WoodCollect --dump-state
}
mkdir -p "$tmp/locked"
chmod 555 "$tmp/locked"
# Root may write anywhere: the permission rows run as an ordinary user then.
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
absent='No such file' unwritable 'Permission denied' -- "${as_user[@]}" "$bin" --data-dir "$tmp/locked"
unwritable 'Permission denied' -- "${as_user[@]}" "$bin" --data-dir "$tmp/locked/inner"
run_and_check 2 "^islehaul: --screenshot $tmp/locked/x.png: cannot write into $tmp/locked \\(Permission denied\\)" -- \
  "${as_user[@]}" "$bin" --screenshot "$tmp/locked/x.png" --at 1 --data-dir "$tmp/data$((d += 1))"
# A read-only file system and a full disk, each a small private mount (where the
# machine lets a test make one).
ns=(unshare -m)
[ "$(id -u)" -ne 0 ] && ns=(unshare -rm)
mkdir -p "$tmp/mnt"
if "${ns[@]}" sh -c 'mount -t tmpfs -o size=64k tmpfs "$1"' sh "$tmp/mnt" 2>/dev/null; then
  # shellcheck disable=SC2016
  unwritable 'Read-only file system' -- "${ns[@]}" sh -c \
    'mount -t tmpfs -o ro,size=64k tmpfs "$1" && shift && exec "$@"' sh "$tmp/mnt" "$bin" --data-dir "$tmp/mnt"
  # shellcheck disable=SC2016
  unwritable 'No space left on device' -- "${ns[@]}" sh -c \
    'mount -t tmpfs -o size=64k tmpfs "$1" && { dd if=/dev/zero of="$1/fill" bs=4k 2>/dev/null; shift && exec "$@"; }' \
    sh "$tmp/mnt" "$bin" --data-dir "$tmp/mnt"
else
  echo "note: no private mounts here; the read-only and full-disk rows did not run"
fi

# --- the log: warnings, errors and a few notices by default; the rest with --verbose
# A long ant run says the same thing at every food heap it sets up.
absent='Set Size' most=8 expect 0 'Scene AntColony loaded' -- \
  --headless --seconds 600 --scene AntColony --bot --data-dir "$tmp/data$((d += 1))"
expect 0 '^Set Size$' -- --headless --seconds 5 --scene AntColony --bot --verbose --data-dir "$tmp/data$((d += 1))"
absent='Start Load Save!|Attribution SDK initialised' most=8 expect 0 \
  '^Scene LoadingScene loaded$' '^Scene WoodCollect loaded$' '^Save succeeds!$' -- \
  --headless --seconds 3 --data-dir "$tmp/data$((d += 1))"
expect 0 '^Start Load Save!$' '^Save succeeds!$' -- --headless --seconds 3 --verbose --data-dir "$tmp/data$((d += 1))"

# --- the program itself loads no window, GL or SDL library; only the window module does
if command -v ldd >/dev/null; then
  if ldd "$bin" | grep -qiE 'libSDL2|libGL|libEGL|libX11|libwayland|libepoxy'; then
    echo "FAIL: the headless program links window or GL libraries:"; ldd "$bin" | grep -iE 'SDL|GL|X11|wayland|epoxy'
    fail=1
  fi
fi

# --- headless runs repeat exactly (each from a fresh data folder of its own)
a=$("$bin" --headless --seconds 3 --dump-state --data-dir "$tmp/data$((d += 1))" 2>/dev/null)
b=$("$bin" --headless --seconds 3 --dump-state --data-dir "$tmp/data$((d += 1))" 2>/dev/null)
[ -n "$a" ] && [ "$a" = "$b" ] || { echo "FAIL: two identical headless runs differ"; fail=1; }

# --- no run above wrote into the default data folder
if [ -n "$(ls -A "$HOME")" ]; then
  echo "FAIL: a run wrote into the default data folder:"; find "$HOME" | head -5; fail=1
fi

[ "$fail" -eq 0 ] && echo "cli: $n rows passed"
exit $fail
