#!/usr/bin/env bash
# The baked-glyph text back-end (the browser's) draws what the FreeType one draws, pixel for
# pixel: every bar, popup and dialog of the walk, a game, the name entry and the high-score
# table are shot headless on each back-end and the pictures compared; the baked run must not
# say that a face or a character is missing from velbrin-glyphs.bin.
set -uo pipefail
velbrin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
glyphs="$(dirname "$velbrin")/velbrin-glyphs.bin"
[ -s "$glyphs" ] || { echo "FAIL: no $glyphs (the velbrin_glyphs target makes it)"; exit 1; }

run() {  # run BACKEND: the walk and a game to a high score, shots under $dir/BACKEND
  mkdir -p "$dir/$1"
  {
    sed "s#@SHOTS@#$dir/$1#g" "$here/ui_walk.script"
    printf 'quit\n'
  } > "$dir/$1/walk.script"
  {
    cat "$here/high_score.script"
    printf 'wait 6000\nshot %s/summary.png\n' "$dir/$1"
    for _ in 1 2 3 4 5 6 7; do printf 'key BACK\n'; done
    printf 'type Ada Lovelace\nshot %s/name.png\nanswer ok\nwait 500\nshot %s/table.png\nquit\n' "$dir/$1" "$dir/$1"
  } > "$dir/$1/game.script"
  for s in walk game; do
    VELBRIN_TEXT=$1 VELBRIN_GLYPHS=$glyphs "$velbrin" --headless --script "$dir/$1/$s.script" \
      --config-dir "$dir/$1/config-$s" --data-dir "$dir/$1/data-$s" > "$dir/$1/$s.out" 2> "$dir/$1/$s.err" ||
      { cat "$dir/$1/$s.err"; echo "FAIL: the $s run on the $1 text failed"; exit 1; }
  done
}
run freetype
run baked

status=0
if grep -h 'glyph file' "$dir/baked/"*.err; then
  echo "FAIL: the baked run lacks glyphs (above)"; status=1
fi
count=0
for shot in "$dir/freetype/"*.png; do
  name=$(basename "$shot")
  if ! cmp -s "$shot" "$dir/baked/$name"; then
    echo "FAIL: $name differs between the FreeType and the baked text"; status=1
  fi
  count=$((count + 1))
done
[ "$count" -ge 10 ] || { echo "FAIL: only $count shots were taken"; status=1; }

# A damaged glyph file is said, once, and the program runs on without text.
head -c 1000 "$glyphs" > "$dir/short.bin"
printf 'VGLY\002\000\000\000' > "$dir/version.bin"
for damaged in short version; do
  printf 'wait 300\nquit\n' > "$dir/$damaged.script"
  VELBRIN_TEXT=baked VELBRIN_GLYPHS="$dir/$damaged.bin" "$velbrin" --headless --script "$dir/$damaged.script" \
    --config-dir "$dir/$damaged/config" --data-dir "$dir/$damaged/data" > /dev/null 2> "$dir/$damaged.err" ||
    { echo "FAIL: the run on the $damaged glyph file failed"; cat "$dir/$damaged.err"; status=1; }
  [ "$(grep -c "the glyph file $dir/$damaged.bin is damaged" "$dir/$damaged.err")" -eq 1 ] ||
    { echo "FAIL: the $damaged glyph file was not said once:"; cat "$dir/$damaged.err"; status=1; }
done
[ $status -eq 0 ] && echo "$count screens are the same on the FreeType and the baked text"
exit $status
