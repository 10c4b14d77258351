#!/usr/bin/env bash
# The stop signals end a game as the Exit command does, with the game stored: SIGTERM, SIGINT,
# SIGHUP and SIGQUIT in a scripted run (status 128 + the signal), SIGTERM, SIGINT and SIGHUP in
# the window (status 0). A display that goes away under the window stores the game and ends
# the program at once (status 1), also when a SIGTERM came just before and the settings folder
# went with the display. Each game left is found again, paused, with its board and score.
set -uo pipefail
set -m  # job control: a background job keeps SIGINT and SIGQUIT, as a program started by a person does
velbrin=$1 kltool=$2
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
. "$here/../support/x_session.sh"
trap 'x_session_stop; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
field() { grep "^$1=" "$2" | tail -1 | cut -d= -f2; }
board() { grep '^game.board' "$1" | tail -8; }

# Twelve moves of the recorded easy game, its state dumped: a game in play.
{ head -n 53 "$here/high_score.script"; printf 'wait 500\ndump\n'; } > "$dir/play.script"
# The same, then a very long wait (days of the runner's clock), so that it is running when signalled.
{ cat "$dir/play.script"; for _ in $(seq 100); do echo "wait 86400000"; done; } > "$dir/long.script"
# The same, left by Exit: a stored game in play for the window runs to resume.
{ cat "$dir/play.script"; printf 'soft right\nmenu 1816\n'; } > "$dir/exit.script"
printf 'wait 500\ndump\nquit\n' > "$dir/look.script"

# found NAME BEFORE: the game stored in $dir/NAME comes back paused with the board and score of
# the dump BEFORE.
found() {
  "$velbrin" --headless --script "$dir/look.script" --config-dir "$dir/$1/config" --data-dir "$dir/$1/data" \
    > "$dir/$1/look.out" 2> "$dir/$1/look.err" || { cat "$dir/$1/look.err"; fail "$1: the look afterwards failed"; }
  [ "$(field game.screen "$dir/$1/look.out")" = paused ] || fail "$1: the game did not come back paused"
  [ "$(field game.score "$dir/$1/look.out")" = "$(field game.score "$2")" ] || fail "$1: the score changed"
  board "$2" | diff - <(board "$dir/$1/look.out") > /dev/null || fail "$1: the board changed"
}

# A scripted run.
for signal in TERM INT HUP QUIT; do
  name=scripted-$signal
  mkdir "$dir/$name"
  "$velbrin" --headless --script "$dir/long.script" --config-dir "$dir/$name/config" --data-dir "$dir/$name/data" \
    > "$dir/$name/out" 2> "$dir/$name/err" &
  pid=$!
  wait_for 60 "the scripted game to be in play" grep -q '^game.screen=playing$' "$dir/$name/out" ||
    { kill -KILL "$pid"; fail "$name: no game in play"; }
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || { cat "$dir/$name/err"; fail "$name: exit status $status"; }
  found "$name" "$dir/$name/out"
done
echo "scripted run: SIGTERM, SIGINT, SIGHUP and SIGQUIT each stored the game in play"

x_session_require Xvfb xdpyinfo

# stored_game NAME: a game in play, stored by Exit in $dir/NAME; its dump in $dir/NAME/before.
stored_game() {
  mkdir -p "$dir/$1"
  "$velbrin" --headless --script "$dir/exit.script" --config-dir "$dir/$1/config" --data-dir "$dir/$1/data" \
    > "$dir/$1/before" 2> "$dir/$1/err" || { cat "$dir/$1/err"; fail "$1: the game to resume was not made"; }
}
# window NAME: the window game on $dir/NAME, started in the background ($pid); returns once it
# has resumed the stored game (it has written its running mark).
window() {
  # Under a real display SDL's X11 and D-Bus libraries keep memory of their own to the end; a
  # sanitizer build's leak check would blame the program for it.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy "$velbrin" --config-dir "$dir/$1/config" --data-dir "$dir/$1/data" \
    > "$dir/$1/out" 2> "$dir/$1/err" &
  pid=$!
  up() { kill -0 "$pid" && "$kltool" reg --config-dir "$dir/$1/config" | grep -q '2@-saved#0 REG_BINARY 1 01'; }
  wait_for 60 "the window game to start" up "$1" || { kill -KILL "$pid"; cat "$dir/$1/err"; fail "$1: did not start"; }
}
gone() { ! kill -0 "$pid" 2> /dev/null; }

x_session_start "$dir/x"
for signal in TERM INT HUP; do
  name=window-$signal
  stored_game "$name"
  window "$name"
  kill -"$signal" "$pid"
  wait_for 30 "the window game to end on SIG$signal" gone || { kill -KILL "$pid"; fail "$name: still running"; }
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || { cat "$dir/$name/err"; fail "$name: exit status $status"; }
  found "$name" "$dir/$name/before"
done
echo "window: SIGTERM, SIGINT and SIGHUP each stored the game in play"

# The display goes away under a running game: gone within a second, the game stored.
x_server=${X_SESSION_PIDS[0]}
name=display-lost
stored_game "$name"
window "$name"
kill -KILL "$x_server"
wait_for 1 "the game to end within a second of losing its display" gone || { kill -KILL "$pid"; fail "$name: still running"; }
wait "$pid"
status=$?
[ "$status" -eq 1 ] || { cat "$dir/$name/err"; fail "$name: exit status $status"; }
grep -q "the display went away; the game is stored" "$dir/$name/err" || { cat "$dir/$name/err"; fail "$name: not said"; }
found "$name" "$dir/$name/before"
x_session_stop 2> /dev/null
echo "window: a display that went away stored the game, and the program ended at once"

# SIGTERM, and at the same moment the display and the settings folder go: the failed save
# cannot be shown, and the program still ends at once; the game in the data folder is stored.
for try in 1 2 3 4 5 6; do
  name=term-and-lost-$try
  x_session_start "$dir/x-$try"
  stored_game "$name"
  window "$name"
  touch -d "-1 second" "$dir/$name/mark"
  kill -TERM "$pid"
  kill -KILL "${X_SESSION_PIDS[0]}" 2> /dev/null
  rm -rf "$dir/$name/config"
  wait_for 2 "the game to end after SIGTERM and a lost display" gone || { kill -KILL "$pid"; fail "$name: still running"; }
  wait "$pid"
  [ "$dir/$name/data/ga-DATA.KDF" -nt "$dir/$name/mark" ] || fail "$name: the game was not stored"
  x_session_stop 2> /dev/null
done
echo "window: SIGTERM with the display and the settings going at once ended every time (6 of 6)"
