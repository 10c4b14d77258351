#!/usr/bin/env bash
# The SDL backend without a display (SDL's dummy drivers): it starts, runs its loop, and a
# terminate signal (which the platform turns into a close, as Exit) closes the program cleanly, storing
# the framework's records as the close button does.
set -uo pipefail
velbrin=$1 kltool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/../support/x_session.sh"

# Whether the program PID listens on a local socket: the single-instance rule's, made after it
# took the settings folder's lock, so a second start can reach it.
listening() {
  local inodes
  inodes=$(ls -l "/proc/$1/fd" 2> /dev/null | sed -n 's/.*socket:\[\([0-9]*\)\]$/\1/p')
  [ -n "$inodes" ] || return 1
  # /proc/net/unix: ... St(ate) 01 is a listening socket; the inode is the seventh column.
  awk -v list=" $(echo $inodes) " '$6 == "01" && index(list, " " $7 " ") { found = 1 } END { exit !found }' /proc/net/unix
}
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$velbrin" --config-dir "$dir/config" --data-dir "$dir/data" \
  > "$dir/out" 2> "$dir/err" &
pid=$!
# Up: it holds the settings folder (its socket listens) and has stored its first records.
up() { kill -0 "$pid" && listening "$pid" && [ -s "$dir/config/settings.txt" ]; }
wait_for 60 "velbrin to start and take its settings folder" up || {
  kill -0 "$pid" 2> /dev/null || echo "velbrin ended early:"
  cat "$dir/err"
  exit 1
}
# A second start on the same settings raises the first, says so in one line and ends at once
# (the time limit only keeps a hang from stalling the run).
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$velbrin" --config-dir "$dir/config" --data-dir "$dir/data" \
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
