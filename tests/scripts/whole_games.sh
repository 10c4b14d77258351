#!/usr/bin/env bash
# Whole games from a seed, played headless by keys and taps to their end (games/*.script, made
# by games/make_game.py): each must end on the high-score screen with the final dump it was
# made with, its score in the table of its type when it earned a place. Then the same time
# trial closed while the name is asked for: the program stops cleanly, storing what it holds.
set -uo pipefail
velbrin=$1 kltool=$2
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

run() {  # script name: runs it on fresh settings, output in $dir/NAME.out
  rm -rf "$dir/config" "$dir/data"
  "$velbrin" --headless --script "$1" --config-dir "$dir/config" --data-dir "$dir/data" \
    > "$dir/$2.out" 2> "$dir/$2.err"
}

declare -A table=([easy]=easy [hard]=hard [timed]="time trial")
for game in easy hard timed; do
  run "$here/games/$game.script" "$game" || { echo "$game: exit status $?"; cat "$dir/$game.err"; exit 1; }
  while read -r line; do
    grep -qx -- "$line" "$dir/$game.out" || {
      echo "$game: the final dump lacks '$line'"; grep "^${line%%=*}=" "$dir/$game.out" | tail -1; exit 1; }
  done < "$here/games/$game.expected"
  score=$(grep '^game.score=' "$here/games/$game.expected" | cut -d= -f2)
  "$kltool" scores --config-dir "$dir/config" > "$dir/$game.scores"
  # The table of the game's type, up to the next table's heading.
  awk -v t="${table[$game]}" '$0 ~ "^"t" \\(" {on=1; next} /^[a-z]/ {on=0} on' "$dir/$game.scores" \
    > "$dir/$game.table"
  lowest=$(awk 'END {print $NF}' "$dir/$game.table")
  if [ "$score" -gt "$lowest" ] || grep -q "dialog=6120" "$dir/$game.out"; then
    grep -qE " $score\$" "$dir/$game.table" || { echo "$game: score $score not in its table"; cat "$dir/$game.scores"; exit 1; }
  fi
  echo "$game game: played to its end, score $score"
done

# Closing the window while the name dialog is open.
grep -v '^answer ' "$here/games/timed.script" > "$dir/close.script"
echo quit >> "$dir/close.script"
run "$dir/close.script" close || { echo "closing during the name entry: exit status $?"; cat "$dir/close.err"; exit 1; }
grep -q 'alert 1015' "$dir/close.out" && { echo "closing during the name entry failed a store"; exit 1; }
"$kltool" scores --config-dir "$dir/config" > /dev/null || { echo "tables not readable after the close"; exit 1; }
echo "closed during the name entry: stopped cleanly"
