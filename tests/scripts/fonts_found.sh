#!/usr/bin/env bash
# The text's faces are found through fontconfig, in whatever folder its configuration names:
# with a configuration of the test's own (FONTCONFIG_FILE) that points at a temporary font
# folder, the condensed face is found there and nothing is said; a folder without it gets
# one line saying what stands in, and text is still drawn; VELBRIN_FONT_DIR takes the
# lookup's place.
set -uo pipefail
velbrin=$1 kltool=$2
dejavu=/usr/share/fonts/truetype/dejavu
for face in DejaVuSansCondensed.ttf DejaVuSansCondensed-Bold.ttf DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSerif.ttf; do
  [ -f "$dejavu/$face" ] || { echo "SKIP: $dejavu/$face is missing (fonts-dejavu-core and fonts-dejavu-extra)"; exit 77; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "fonts: $*"; exit 1; }

# A fontconfig configuration that knows only the folder fonts-NAME, its cache beside it.
folder() {
  local name=$1
  shift
  mkdir -p "$dir/fonts-$name"
  for face in "$@"; do ln -s "$dejavu/$face" "$dir/fonts-$name/$face"; done
  cat > "$dir/$name.conf" << EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$dir/fonts-$name</dir>
  <cachedir>$dir/cache-$name</cachedir>
</fontconfig>
EOF
}
# Draws a word in the bold slot with the configuration NAME: the picture in NAME.png, what
# was said in NAME.err.
draw() {
  local name=$1
  shift
  env "$@" FONTCONFIG_FILE="$dir/$name.conf" HOME="$dir/home" "$kltool" text "Molecules" 1 "$dir/$name.png" \
    > /dev/null 2> "$dir/$name.err" || { cat "$dir/$name.err"; fail "kltool text failed with the folder $name"; }
}
same() { cmp -s "$dir/$1.png" "$dir/$2.png"; }

folder condensed DejaVuSansCondensed.ttf DejaVuSansCondensed-Bold.ttf
folder plain DejaVuSans.ttf DejaVuSans-Bold.ttf
folder serif DejaVuSerif.ttf
folder empty
"$kltool" text "Molecules" 1 "$dir/system.png" > /dev/null 2> "$dir/system.err" || fail "kltool text failed"

# The condensed face in the test's folder: found there, nothing said, drawn as on this machine.
draw condensed
[ ! -s "$dir/condensed.err" ] || { cat "$dir/condensed.err"; fail "the condensed face was found, yet something was said"; }
same condensed system || fail "the condensed face from the test's folder draws otherwise than the machine's"

# Only the plain faces: one line names the missing face, its package and what stands in.
draw plain
[ "$(wc -l < "$dir/plain.err")" -eq 1 ] || { cat "$dir/plain.err"; fail "not one line about the missing face"; }
grep -qx "velbrin: the font DejaVu Sans Condensed is not installed (fonts-dejavu-extra has it); using DejaVu Sans Book ($dir/fonts-plain/DejaVuSans.ttf)" \
  "$dir/plain.err" || { cat "$dir/plain.err"; fail "the line about the plain face stand-in"; }
! same plain condensed || fail "the plain face draws as the condensed one"

# Another family altogether: what fontconfig offers is used, and said.
draw serif
grep -q "is not installed (fonts-dejavu-extra has it); using DejaVu Serif" "$dir/serif.err" \
  || { cat "$dir/serif.err"; fail "the line about the serif stand-in"; }
! same serif plain && ! same serif condensed || fail "the serif face draws as a sans one"

# A configuration that knows no face: the build's font folder is the last resort.
draw empty
[ ! -s "$dir/empty.err" ] || { cat "$dir/empty.err"; fail "the build's folder has the condensed face, yet something was said"; }
same empty system || fail "the last resort draws otherwise than the machine's face"

# VELBRIN_FONT_DIR takes the lookup's place: its folder's plain face, said in one line.
draw own VELBRIN_FONT_DIR="$dir/fonts-plain"
grep -q "^velbrin: cannot open the font $dir/fonts-plain/DejaVuSansCondensed.ttf (no such file); using DejaVuSans.ttf" \
  "$dir/own.err" || { cat "$dir/own.err"; fail "VELBRIN_FONT_DIR's folder was not the one used"; }
same own plain || fail "VELBRIN_FONT_DIR's plain face draws otherwise than fontconfig's"

# The whole game, which opens many fonts, says the line once.
printf 'seed 1\nwait 500\nsoft right\nmenu 1809\nwait 200\nshot %s\nquit\n' "$dir/about.png" > "$dir/about.script"
FONTCONFIG_FILE="$dir/plain.conf" HOME="$dir/home" "$velbrin" --headless --script "$dir/about.script" \
  --config-dir "$dir/config" --data-dir "$dir/data" > /dev/null 2> "$dir/game.err" || { cat "$dir/game.err"; fail "the game did not run"; }
[ "$(grep -c 'is not installed' "$dir/game.err")" -eq 1 ] || { cat "$dir/game.err"; fail "the game did not say the line once"; }
echo "fonts: found through fontconfig in the test's folder; stand-ins said in one line; VELBRIN_FONT_DIR honoured"
