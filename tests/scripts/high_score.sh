#!/usr/bin/env bash
# A played game's score reaches its table: the first run leaves the three default tables, an
# easy game played to a qualifying score asks for a name in the name dialog, and after a
# restart the entry is on the high-score screen and in `kltool scores`.
set -uo pipefail
velbrin=$1 kltool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
run() {  # run NAME: runs $dir/NAME.script on the test's settings, output in $dir/NAME.out
  "$velbrin" --headless --script "$dir/$1.script" --config-dir "$dir/config" --data-dir "$dir/data" \
    > "$dir/$1.out" 2> "$dir/$1.err" || { cat "$dir/$1.err"; fail "run $1 failed"; }
}

printf 'wait 300\nquit\n' > "$dir/first.script"
run first
"$kltool" scores --config-dir "$dir/config" > "$dir/scores1" || fail "kltool scores failed"
[ "$(grep -c 'Pellmark' "$dir/scores1")" -eq 3 ] || { cat "$dir/scores1"; fail "not three default tables"; }

# The game, then the name: the box comes filled with the account's name, Back clears it.
{
  cat "$here/high_score.script"
  printf 'wait 6000\ndump\n'
  for _ in 1 2 3 4 5 6 7; do printf 'key BACK\n'; done
  printf 'type Ada\nshot %s/name.png\nanswer ok\nwait 500\ndump\nquit\n' "$dir"
} > "$dir/game.script"
run game
grep -q '^dialog=6120$' "$dir/game.out" || { tail -40 "$dir/game.out"; fail "no name dialog (has the game changed? regenerate high_score.script with tools/play_bot/play_bot.py)"; }
score=$(grep '^game.finalScore=' "$dir/game.out" | tail -1 | cut -d= -f2)
[ "${score:-0}" -gt 200 ] || fail "the game ended with ${score:-no} points, which do not qualify"
grep -q "^scores.0.[0-4]=$score Ada$" "$dir/game.out" || { grep "^scores.0" "$dir/game.out"; fail "Ada is not in the easy table"; }
grep -q '^game.screen=highscores$' "$dir/game.out" || fail "the high scores did not follow the name"

# The same game's name typed on the keyboard, the space bar between the words: the box keeps
# its seven letters, and an Enter held past Done (its repeats, a letter typed meanwhile) does
# not reach the high scores behind it.
{
  cat "$here/high_score.script"
  printf 'wait 6000\n'
  for _ in 1 2 3 4 5 6 7; do printf 'key BACK\n'; done
  printf 'char a\nchar d\nchar a\nkey SPACE\n'
  for c in p l a y e r; do printf 'char %s\n' "$c"; done
  printf 'wait 100\ndump\nkey RETURN down\nwait 700\nkey RETURN down\nchar p\nwait 100\nkey RETURN up\n'
  printf 'wait 500\ndump\nquit\n'
} > "$dir/typed.script"
"$velbrin" --headless --script "$dir/typed.script" --config-dir "$dir/typed/config" --data-dir "$dir/typed/data" \
  > "$dir/typed.out" 2> "$dir/typed.err" || { cat "$dir/typed.err"; fail "the typed name's run failed"; }
grep -q '^dialog.6120.101.edit=Ada Pla$' "$dir/typed.out" || { grep '^dialog' "$dir/typed.out"; fail "the box does not hold Ada Pla"; }
grep -q "^scores.0.[0-4]=$score Ada Pla$" "$dir/typed.out" || { grep "^scores.0" "$dir/typed.out"; fail "Ada Pla is not in the easy table"; }
[ "$(grep '^game.screen=' "$dir/typed.out" | tail -1)" = "game.screen=highscores" ] \
  || fail "keys held past the name dialog reached the screen behind it: $(grep '^game.screen=' "$dir/typed.out" | tail -1)"

# After a restart: View High Scores shows the easy table, with Ada in it.
printf 'wait 500\nsoft right\nmenu 1811\nwait 500\nshot %s/table.png\ndump\nquit\n' "$dir" > "$dir/again.script"
run again
grep -q '^game.screen=highscores$' "$dir/again.out" || fail "View High Scores did not show the table"
grep -q '^options.gameType=0$' "$dir/again.out" || fail "the table shown is not the easy one"
grep -q "^scores.0.[0-4]=$score Ada$" "$dir/again.out" || fail "the entry did not survive the restart"
[ -s "$dir/table.png" ] || fail "no screenshot of the table"
"$kltool" scores --config-dir "$dir/config" > "$dir/scores2"
grep -q "Ada" "$dir/scores2" && grep -q "$score" "$dir/scores2" || { cat "$dir/scores2"; fail "kltool scores does not show the entry"; }
echo "high score: $score points entered as Ada and shown after a restart; typed as Ada Pla, nothing spilled"
