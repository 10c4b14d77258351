#!/usr/bin/env bash
# Music and effects pulled on an output thread of their own (VELBRIN_AUDIO_THREAD=1, as a
# desktop's device does) while the game starts, plays, pauses and resumes, turns music and
# effects off and on, changes both volumes again and again, and stops. The run must end
# cleanly and say nothing: in the ThreadSanitizer build (`make tsan`) a race is a report on
# stderr and fails it.
set -uo pipefail
velbrin=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

ctrl() { printf '%s\n' 'key CONTROL down' "key $1" 'key CONTROL up'; }
{
  # An easy game under way: moves, molecules and their sounds, the game's music.
  head -n 300 "$here/high_score.script"
  for _ in $(seq 12); do
    printf '%s\n' 'key PAUSE' 'wait 150' 'key PAUSE' 'wait 150'
    ctrl M; echo 'wait 80'; ctrl M; ctrl E; echo 'wait 80'; ctrl E; echo 'wait 80'
  done
  # Back to the title (abandoning the game), where the volumes are set.
  printf '%s\n' 'char a' 'answer yes' 'wait 500' 'key BACK' 'wait 300'
  for _ in $(seq 12); do
    printf '%s\n' 'soft right' 'menu 1854' 'key RIGHT' 'key RIGHT' 'key DOWN' 'key LEFT' 'answer ok' 'wait 60'
    printf '%s\n' 'soft right' 'menu 1854' 'key LEFT' 'key LEFT' 'key DOWN' 'key RIGHT' 'answer ok' 'wait 60'
  done
  printf '%s\n' 'soft left' 'wait 800' 'dump' 'quit'
} > "$dir/run.script"

VELBRIN_AUDIO_THREAD=1 "$velbrin" --headless --script "$dir/run.script" --config-dir "$dir/config" \
  --data-dir "$dir/data" > "$dir/out" 2> "$dir/err"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; head -60 "$dir/err"; exit 1; }
[ ! -s "$dir/err" ] || { echo "FAIL: the run said:"; head -60 "$dir/err"; exit 1; }
grep -q '^game.screen=playing$' "$dir/out" || { echo "FAIL: the run did not end in a new game"; exit 1; }
echo "music and effects on their own thread: started, paused, volumes changed and stopped cleanly"
