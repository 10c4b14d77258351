#!/usr/bin/env bash
# Quitting in the middle of a game and starting again finds the game, paused, with its board
# and score; any key resumes it.
set -uo pipefail
velbrin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
run() {  # run NAME: runs $dir/NAME.script on the test's settings, output in $dir/NAME.out
  "$velbrin" --headless --script "$dir/$1.script" --config-dir "$dir/config" --data-dir "$dir/data" \
    > "$dir/$1.out" 2> "$dir/$1.err" || { cat "$dir/$1.err"; fail "run $1 failed"; }
}
field() { grep "^$1=" "$2" | tail -1 | cut -d= -f2; }
board() { grep '^game.board' "$1" | tail -8; }

# Twelve moves of the recorded easy game, then Exit from the menu.
{ head -n 53 "$here/high_score.script"; printf 'wait 500\ndump\nsoft right\nmenu 1816\n'; } > "$dir/play.script"
run play
[ "$(field game.screen "$dir/play.out")" = playing ] || fail "the game was not in play when it was left"
score=$(field game.score "$dir/play.out")
board "$dir/play.out" > "$dir/board.before"

printf 'wait 500\ndump\nkey RETURN\nwait 200\ndump\nquit\n' > "$dir/again.script"
run again
head -n "$(grep -n '^state=' "$dir/again.out" | head -1 | cut -d: -f1)" "$dir/again.out" > "$dir/first"
[ "$(field game.screen "$dir/first")" = paused ] || fail "the game did not come back paused"
[ "$(field game.score "$dir/first")" = "$score" ] || fail "the score changed from $score"
board "$dir/first" | diff "$dir/board.before" - || fail "the board changed"
[ "$(field game.screen "$dir/again.out")" = playing ] || fail "a key did not resume the game"

echo "resume: the game left in play came back paused with score $score and its board"
