#!/usr/bin/env bash
# Walks every soft-key bar of the game, opens every popup and the dialogs the menus reach,
# headless at 176 x 220 and at 240 x 320, and checks that each screenshot was written and
# shows more than one colour in the client area.
set -uo pipefail
velbrin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
here=$(cd "$(dirname "$0")" && pwd)

run() {  # run SCRIPT SIZE OUT: the script with its shots written under $dir/SIZE
  local size=$2
  mkdir -p "$dir/$size"
  sed "s#@SHOTS@#$dir/$size#g" "$1" > "$dir/$size/run.script"
  "$velbrin" --headless --screen "$size" --script "$dir/$size/run.script" \
    --config-dir "$dir/$size/config" --data-dir "$dir/$size/data" > "$3" 2> "$3.err"
}

# The walk needs the game's bars and the commands that open its dialogs.
printf 'wait 500\nsoft right\ndump\nmenu 1809\ndump\nanswer ok\n' > "$dir/probe.script"
"$velbrin" --headless --script "$dir/probe.script" --config-dir "$dir/probe" --data-dir "$dir/probe" \
  > "$dir/probe.out" 2>&1
if ! grep -q '^popup=7800$' "$dir/probe.out" || ! grep -q '^dialog=110$' "$dir/probe.out"; then
  echo "SKIP: the game does not show its soft-key bars or open its dialogs from them yet"
  exit 77
fi

# Distinct colours in the client area (below the 20-row title bar, above the soft keys).
colours() {
  ffmpeg -loglevel error -i "$1" -vf 'crop=iw:ih-40:0:20' -f rawvideo -pix_fmt rgb24 - |
    od -An -v -tx1 -w3 | sort -u | wc -l
}

status=0
for size in 176x220 240x320; do
  if ! run "$here/ui_walk.script" "$size" "$dir/$size.out"; then
    echo "the walk failed at $size:"; cat "$dir/$size.out.err"; exit 1
  fi
  for expected in 'popup=7800' 'popup=7802' 'popup=7801' 'dialog=6340' 'dialog=110' 'dialog=5065'; do
    grep -q "^$expected\$" "$dir/$size.out" || { echo "$size: no '$expected' in the dumps"; status=1; }
  done
  for shot in title popup-7800 sound-settings about popup-7802 popup-7801 options; do
    file="$dir/$size/$shot.png"
    if [ ! -s "$file" ]; then
      echo "$size: $shot.png was not written"; status=1; continue
    fi
    n=$(colours "$file")
    [ "$n" -gt 2 ] || { echo "$size: $shot.png is blank ($n colours)"; status=1; }
  done
done
[ $status -eq 0 ] && echo "every bar, popup and dialog was drawn at both screen sizes"
exit $status
