#!/usr/bin/env bash
# A timed game across the wrap of the 32-bit millisecond tick count (every 49.7 days of uptime):
# the frames go on, the clock counts down through the wrap without gaining or losing time, and
# the game stored after it comes back paused with its time.
set -uo pipefail
velbrin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() {  # run NAME: runs $dir/NAME.script on the test's settings, output in $dir/NAME.out
  "$velbrin" --headless --script "$dir/$1.script" --config-dir "$dir/config" --data-dir "$dir/data" \
    > "$dir/$1.out" 2> "$dir/$1.err" || { cat "$dir/$1.err"; fail "run $1 failed"; }
}
times() { grep '^game.timeLeft=' "$1" | cut -d= -f2; }

{
  # A time trial from the title, paused while the clock is carried to 2 s before the wrap (a
  # lag moves it at most a day at a time), then resumed and played across the wrap.
  printf '%s\n' 'seed 5' 'wait 500' 'key DOWN' 'key DOWN' 'key RETURN' 'wait 1000' 'key PAUSE' 'wait 100'
  left=$((4294965296 - 1600))
  while ((left > 0)); do
    step=$((left < 86400000 ? left : 86400000))
    echo "lag $step"
    left=$((left - step))
  done
  printf '%s\n' 'wait 100' 'key PAUSE' 'wait 200' 'dump'
  for _ in $(seq 8); do printf '%s\n' 'wait 500' 'dump'; done
  echo quit
} > "$dir/across.script"
run across
mapfile -t left < <(times "$dir/across.out")
[ "${#left[@]}" -eq 9 ] || fail "expected 9 dumps of the time left, got ${#left[@]}"
for ((i = 1; i < 9; ++i)); do
  passed=$((left[i - 1] - left[i]))
  # Half a second is 50 hundredths; a frame more or less either side of the wrap.
  ((passed >= 45 && passed <= 55)) || fail "half a second took ${passed} hundredths off the clock (${left[*]})"
done

printf '%s\n' 'wait 300' 'dump' 'quit' > "$dir/again.script"
run again
[ "$(grep '^game.screen=' "$dir/again.out" | head -1 | cut -d= -f2)" = paused ] ||
  fail "the game stored after the wrap did not come back paused"
[ "$(times "$dir/again.out" | head -1)" = "${left[8]}" ] || fail "the stored time left changed from ${left[8]}"
echo "clock wrap: the time trial counted down through the wrap (${left[0]} to ${left[8]}) and came back paused"
