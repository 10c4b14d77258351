#!/usr/bin/env bash
# An install into a temporary DESTDIR, as a distribution's package build makes one: every file
# in its place and valid, the manual pages render without a warning, and the installed game,
# moved to another directory, still finds its music and shows its pictures.
set -uo pipefail
cmake=$1 build=$2 app_id=$3 version=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "installed tree: $*"; exit 1; }

DESTDIR="$dir/root" "$cmake" --install "$build" --prefix /opt/velbrin > "$dir/install.log" 2>&1 \
  || { cat "$dir/install.log"; fail "cmake --install failed"; }
prefix="$dir/root/opt/velbrin"

for f in bin/velbrin bin/kltool share/velbrin/velbrin-music.s3m share/applications/$app_id.desktop \
         share/metainfo/$app_id.metainfo.xml share/man/man6/velbrin.6 share/man/man1/kltool.1; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/velbrin" ] && [ -x "$prefix/bin/kltool" ] || fail "the programs are not executable"

# The icon in the hicolor theme: a PNG of its directory's size at every size, and an SVG.
icons="$prefix/share/icons/hicolor"
for size in 16 24 32 48 64 128 256; do
  png="$icons/${size}x${size}/apps/$app_id.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # The PNG signature, then the IHDR chunk whose first two words are the width and height.
  header=$(od -An -v -tx1 -N24 "$png" | tr -d ' \n')
  [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "the ${size}x${size} icon is not a PNG"
  [ $((16#${header:32:8})) -eq "$size" ] && [ $((16#${header:40:8})) -eq "$size" ] \
    || fail "the ${size}x${size} icon is $((16#${header:32:8}))x$((16#${header:40:8}))"
done
grep -q '<svg' "$icons/scalable/apps/$app_id.svg" 2>/dev/null || fail "no scalable icon"
grep -q "<svg" "$icons/symbolic/apps/$app_id-symbolic.svg" 2>/dev/null || fail "no symbolic icon"

# The menu entry: valid, starting the installed program, grouping its window under the entry.
entry="$prefix/share/applications/$app_id.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $app_id.desktop"
# Translated through po/: the German and the Russian entry, for one.
grep -q '^GenericName\[de\]=Farben-Puzzle$' "$entry" && grep -q '^Keywords\[ru\]=.*;$' "$entry" ||
  fail "the menu entry carries no translations"
key() { sed -n "s/^$1=//p" "$entry"; }
[ -x "$prefix/bin/$(key Exec | cut -d' ' -f1)" ] || fail "Exec=$(key Exec) is not an installed program"
[ "$(key Categories)" = "Game;LogicGame;" ] || fail "Categories=$(key Categories)"
[ "$(key StartupWMClass)" = velbrin ] || fail "StartupWMClass=$(key StartupWMClass) is not the window's class"
[ -f "$icons/48x48/apps/$(key Icon).png" ] || fail "Icon=$(key Icon) is not an installed icon"
# Phone shells list it: the entry names the phone's form factor, the metainfo a phone's screen and touch.
[ "$(key X-Purism-FormFactor)" = "Workstation;Mobile;" ] || fail "X-Purism-FormFactor=$(key X-Purism-FormFactor)"

# The AppStream metadata: valid, naming the entry, its newest release the program's version.
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" > "$dir/appstream.log" 2>&1 \
  || { cat "$dir/appstream.log"; fail "appstreamcli rejects $app_id.metainfo.xml"; }
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "metainfo names another entry"
grep -q '<summary xml:lang="pl">' "$metainfo" && grep -q '<p xml:lang="fr">' "$metainfo" ||
  fail "the metainfo carries no translations"
tr -d ' \n' < "$metainfo" | grep -q '<recommends><control>touch</control><control>keyboard</control></recommends>' \
  || fail "the metainfo does not recommend touch and keyboard"
grep -q '<display_length compare="ge">360</display_length>' "$metainfo" || fail "the metainfo asks for no phone-sized screen"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the newest release in the metainfo is $newest, the program is $version"

# The manual pages: groff with every warning on has nothing to say, and man shows them.
for page in man6/velbrin.6 man1/kltool.1; do
  warnings=$(groff -ww -man -Tutf8 -z "$prefix/share/man/$page" 2>&1)
  [ -z "$warnings" ] || { echo "$warnings"; fail "groff warns about $page"; }
  shown=$(MANWIDTH=80 man -l -P cat "$prefix/share/man/$page" 2> "$dir/man.err")
  [ -n "$shown" ] && [ ! -s "$dir/man.err" ] || { cat "$dir/man.err"; fail "man -l does not show $page cleanly"; }
done

# The installed game, moved away from where it was installed, runs a short script.
mv "$prefix" "$dir/moved"
moved=$(cd "$dir/moved" && pwd -P)
printf 'seed 1\nwait 2000\nshot %s\ndump\nquit\n' "$dir/title.png" > "$dir/run.script"
"$moved/bin/velbrin" --headless --script "$dir/run.script" --config-dir "$dir/config" --data-dir "$dir/data" \
  > "$dir/out" 2> "$dir/err" || { cat "$dir/err"; fail "the installed game did not run its script"; }
grep -qx "music=$moved/share/velbrin/velbrin-music.s3m" "$dir/out" \
  || { cat "$dir/out"; fail "the installed game did not load its music from its own tree"; }
# Its pictures are compiled in; the game screen (below the 20-pixel title bar) shows them.
colours=$(ffmpeg -v error -i "$dir/title.png" -vf crop=176:180:0:20 -f rawvideo -pix_fmt rgb24 - \
  | od -An -v -tx1 -w3 | sort -u | wc -l)
[ "$colours" -ge 16 ] || fail "the installed game's screen shows $colours colours: its pictures are missing"
echo "installed tree: in place, valid, and the moved game ran with its music and pictures"
