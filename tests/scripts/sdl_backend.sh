#!/usr/bin/env bash
# The SDL backend without a display (SDL's dummy drivers): it starts, runs its loop, and a
# terminate signal (which SDL turns into a quit event) closes the program cleanly, storing
# the framework's records as the close button does.
set -uo pipefail
velbrin=$1 kltool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$velbrin" --config-dir "$dir/config" --data-dir "$dir/data" \
  > "$dir/out" 2> "$dir/err" &
pid=$!
sleep 1.5
kill -0 "$pid" 2>/dev/null || { echo "velbrin ended early:"; cat "$dir/err"; exit 1; }
# A second start on the same settings raises the first, says so in one line and ends at once.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 2 "$velbrin" --config-dir "$dir/config" --data-dir "$dir/data" \
  > "$dir/out2" 2> "$dir/err2"
second=$?
[ "$second" -eq 0 ] || { echo "second start: exit status $second"; cat "$dir/err2"; exit 1; }
[ "$(cat "$dir/err2")" = "Velbrin is already running; brought it to the front" ] || {
  echo "second start said:"; cat "$dir/err2"; exit 1; }
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$dir/err"; exit 1; }
# Nothing was missing, so nothing was said (no sound library chatter either).
[ ! -s "$dir/err" ] || { echo "unexpected lines on stderr:"; cat "$dir/err"; exit 1; }
"$kltool" reg --config-dir "$dir/config" | grep -q 'KL-saved#0 REG_BINARY 196' || { echo "records not stored"; exit 1; }
echo "SDL backend: started, ran and closed cleanly"
