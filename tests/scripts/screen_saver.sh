#!/usr/bin/env bash
# The desktop's screen saver is held off only while a game is played: the title, a paused game
# and a window in the background let it start.
set -uo pipefail
velbrin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/run.script" << 'EOF2'
seed 3
fresh
wait 1000
dump
key RETURN
wait 1000
dump
key PAUSE
wait 500
dump
key PAUSE
wait 500
dump
focus out
wait 200
dump
focus in
wait 500
dump
quit
EOF2
"$velbrin" --headless --script "$dir/run.script" > "$dir/out" 2> "$dir/err" || { cat "$dir/err"; exit 1; }
seen=$(grep -E '^game\.(screen|screensaver)=' "$dir/out" | cut -d= -f2 | paste -d' ' - - | paste -sd,)
wanted="title free,playing held,paused free,playing held,playing free,paused free"
[ "$seen" = "$wanted" ] || { echo "screen saver: $seen, wanted $wanted"; exit 1; }
echo "screen saver: held off in play only ($seen)"
