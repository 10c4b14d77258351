#!/usr/bin/env bash
# Kills during saves: headless runs that change the sound settings and the game type, play a game
# to a high score and enter a name, or leave a game in progress, are killed (SIGKILL) at random
# moments. After every kill the game starts again on what was left, and the settings store, the
# saved game and the high-score tables must load, every stored value being the one from before
# the run or the one a whole run leaves, never damaged or missing.
# KILLS (100 unless set; `make soak` asks for 1000) and KILL_SEED choose the run.
set -uo pipefail
velbrin=$1 kltool=$2
kills=${KILLS:-100}
RANDOM=${KILL_SEED:-17}
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL (kill $kill, $script from $base, after ${delay}s): $*"; exit 1; }
kill=0 script=- base=- delay=0
declare -A length

# The runs. settings: volumes and game type changed, a game left in progress.
printf '%s\n' 'wait 500' 'soft right' 'menu 1854' 'key RIGHT' 'key DOWN' 'key RIGHT' 'answer ok' \
  'soft left' 'wait 500' 'char g' 'key RIGHT' 'answer ok' 'wait 3000' 'quit' > "$dir/settings.script"
# score: an easy game played to a qualifying score, a name entered.
{ cat "$here/high_score.script"; printf '%s\n' 'wait 6000' 'type Kil' 'answer ok' 'wait 500' 'quit'; } \
  > "$dir/score.script"
printf '%s\n' 'wait 300' 'dump' 'quit' > "$dir/restart.script"

run() {  # run SCRIPT STATE: one whole run on the folders of STATE
  "$velbrin" --headless --script "$dir/$1.script" --config-dir "$2/config" --data-dir "$2/data" \
    > "$2.out" 2> "$2.err"
}
snapshot() {  # snapshot STATE: what is stored, as the game's own tool reads it
  "$kltool" reg --config-dir "$1/config" > "$1.reg.all" || return 1
  grep -v '^#' "$1.reg.all" > "$1.reg"
  "$kltool" scores --config-dir "$1/config" > "$1.scores" || return 1
}

# The starting states and, for each run from each, every value a run may leave: each settings
# file and saved game that a whole run writes (a value may be stored more than once), read off
# the run's write calls.
mkdir -p "$dir/empty"
cp -a "$dir/empty" "$dir/scored"
run score "$dir/scored" || { cat "$dir/scored.err"; echo "FAIL: the score run does not pass"; exit 1; }
snapshot "$dir/empty" && snapshot "$dir/scored" || { echo "FAIL: the starting states do not read"; exit 1; }
record_size=$(stat -c %s "$dir/scored/data/ga-DATA.KDF")
games() {  # games STATE: a checksum of its saved game, or "none"
  if [ -e "$1/data/ga-DATA.KDF" ]; then md5sum < "$1/data/ga-DATA.KDF"; else echo none; fi
}
pairs=("empty settings" "empty score" "scored settings" "scored score")
for pair in "${pairs[@]}"; do
  read -r from what <<< "$pair"
  whole="$dir/whole-$from-$what" allowed="$dir/allowed-$from-$what"
  rm -rf "$whole" && cp -a "$dir/$from" "$whole"
  start=$(date +%s%N)
  run "$what" "$whole" || { cat "$whole.err"; echo "FAIL: the $what run from $from does not pass"; exit 1; }
  # Kills fall anywhere in a run and a little after it.
  length[$pair]=$(( ($(date +%s%N) - start) / 1000 + 1 ))
  snapshot "$whole" || { echo "FAIL: the $what run from $from leaves nothing readable"; exit 1; }
  cat "$dir/$from.reg" "$whole.reg" > "$allowed.reg"
  { games "$dir/$from"; games "$whole"; } > "$allowed.games"
  rm -rf "$whole" && cp -a "$dir/$from" "$whole"
  # LeakSanitizer cannot run under a tracer; the untraced runs keep it.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -qq -e trace=write -xx -s 1000000 -o "$dir/trace" \
    "$velbrin" --headless --script "$dir/$what.script" --config-dir "$whole/config" --data-dir "$whole/data" \
    > /dev/null 2>&1 || { echo "FAIL: the traced $what run from $from does not pass"; exit 1; }
  while IFS= read -r bytes; do
    printf '%b' "$bytes" > "$dir/written"
    if [ "$(head -c 8 "$dir/written" | tr -d '\0')" = "format 2" ]; then
      rm -rf "$dir/version" && mkdir -p "$dir/version/config" && mv "$dir/written" "$dir/version/config/settings.txt"
      snapshot "$dir/version" && cat "$dir/version.reg" >> "$allowed.reg"
    elif [ "$(stat -c %s "$dir/written")" -eq "$record_size" ]; then
      md5sum < "$dir/written" >> "$allowed.games"
    fi
  done < <(sed -n 's/^[0-9]* *write([0-9]*, "\(.*\)", [0-9]*) = [0-9]*$/\1/p' "$dir/trace")
done

# VALUE STATE: the stored line for NAME (or nothing).
value() { awk -v n="$1" '$1 == n' "$2.reg"; }

landed=0 before=0 after=0 mixed=0
for ((kill = 1; kill <= kills; ++kill)); do
  pair=${pairs[RANDOM % ${#pairs[@]}]}
  read -r base script <<< "$pair"
  old="$dir/$base" new="$dir/whole-$base-$script" left="$dir/left"
  rm -rf "$left" && cp -a "$old" "$left"
  micro=$(( (RANDOM * 32768 + RANDOM) % (length[$pair] * 11 / 10) ))
  delay=$(printf '%d.%06d' $((micro / 1000000)) $((micro % 1000000)))
  "$velbrin" --headless --script "$dir/$script.script" --config-dir "$left/config" --data-dir "$left/data" \
    > /dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2> /dev/null && ((++landed))
  wait "$pid" 2> /dev/null

  snapshot "$left" || fail "the stored values do not read: $(cat "$left.reg" 2>&1 | head -3)"
  ls "$left/config" 2> /dev/null | grep -q 'damaged' && fail "a settings file was found damaged: $(ls "$left/config")"
  allowed="$dir/allowed-$base-$script"
  names=$(cat "$old.reg" "$new.reg" "$left.reg" | awk '{print $1}' | sort -u)
  same_old=1 same_new=1
  for name in $names; do
    now=$(value "$name" "$left")
    [ "$now" = "$(value "$name" "$old")" ] || same_old=0
    [ "$now" = "$(value "$name" "$new")" ] || same_new=0
    if [ -z "$now" ]; then
      [ -z "$(value "$name" "$old")" ] || [ -z "$(value "$name" "$new")" ] || fail "$name is missing"
    else
      grep -Fxq -- "$now" "$allowed.reg" || fail "$name is neither an old nor a new value: '${now:0:120}'"
    fi
  done
  grep -Fxq -- "$(games "$left")" "$allowed.games" || fail "the saved game is neither the old one nor a new one"
  if [ $same_old -eq 1 ]; then ((++before)); elif [ $same_new -eq 1 ]; then ((++after)); else ((++mixed)); fi

  # Starting again on what was left: it loads without a word about damage, and the tables the
  # game holds are the ones it stores.
  run restart "$left" || fail "the restart fails: $(cat "$left.err")"
  [ ! -s "$left.err" ] || fail "the restart says: $(cat "$left.err")"
  grep -q '^scores\.0\.4=' "$left.out" || fail "the restart shows no tables"
  snapshot "$left" || fail "the stored values do not read after the restart"
  for table in 0 1 2; do
    got=$(grep "^scores\.$table\." "$left.out" | cut -d= -f2 | awk '{print $1}' | tr '\n' ' ')
    stored=$(awk -v t=$table '/^[a-z]/ {n++} n == t + 1 && /^ +[1-5] / {print $NF}' "$left.scores" | tr '\n' ' ')
    [ "$got" = "$stored" ] || fail "table $table shown as '$got', stored as '$stored'"
  done
done
echo "$kills kills ($landed landed while the game ran): $before left the old values, $after the new," \
  "$mixed some of each; every store, saved game and table loaded"
