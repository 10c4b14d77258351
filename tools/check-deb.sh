#!/usr/bin/env bash
# make test's check of the Debian packages that make deb left in OUT: lintian, pedantic, finds
# no error and no warning; the packages hold files only in the usual places; unpacked into a
# throw-away root, the installed game plays a scripted game and finds its music and fonts.
set -uo pipefail
out=${1:-build-deb}
fail() { echo "debian package: $*"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

changes=$(ls "$out"/velbrin_*_*.changes 2> /dev/null | head -1)
game=$(ls "$out"/velbrin_*_*.deb 2> /dev/null | head -1)
tools=$(ls "$out"/velbrin-tools_*_*.deb 2> /dev/null | head -1)
[ -n "$changes" ] && [ -n "$game" ] && [ -n "$tools" ] || fail "no packages in $out: run make deb"

# Errors and warnings fail; pedantic and informational tags are shown, and fail too, since
# the tree is clean of them (an override with its reason goes into debian/*.lintian-overrides).
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$changes" > "$dir/lintian" 2>&1
status=$?
grep -v '^running with root privileges' "$dir/lintian"
[ "$status" -eq 0 ] || fail "lintian finds fault with the packages"

# Every file in a place of the Filesystem Hierarchy Standard that a game and a tool use.
for deb in "$game" "$tools"; do
  dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' > "$dir/$(basename "$deb").files"
  unusual=$(grep -Ev '^/usr/(games|bin|share/games/velbrin|share/applications|share/icons/hicolor|share/metainfo|share/man/man[16]|share/doc/velbrin(-tools)?)/' "$dir/$(basename "$deb").files")
  [ -z "$unusual" ] || { echo "$unusual"; fail "$(basename "$deb") installs files outside the usual places"; }
done
game_files="$dir/$(basename "$game").files" tools_files="$dir/$(basename "$tools").files"
grep -qx /usr/games/velbrin "$game_files" || fail "the game is not in /usr/games"
grep -qx /usr/bin/kltool "$tools_files" || fail "kltool is not in /usr/bin"
! grep -q kltool "$game_files" || fail "the game's package carries kltool"
dpkg-deb -f "$game" Depends | grep -q 'fonts-dejavu-extra' || fail "the game does not depend on its fonts"

# The installed game, unpacked into a root of its own, plays a seeded game from its own place.
dpkg-deb -x "$game" "$dir/root"
dpkg-deb -x "$tools" "$dir/root"
cat > "$dir/game.script" << 'EOF'
seed 5
wait 1500
key RETURN
wait 500
key RETURN
key RIGHT
key RETURN
wait 2000
shot PLAYED.png
dump
quit
EOF
sed -i "s|PLAYED.png|$dir/played.png|" "$dir/game.script"
"$dir/root/usr/games/velbrin" --headless --script "$dir/game.script" --config-dir "$dir/config" \
  --data-dir "$dir/data" > "$dir/game.out" 2> "$dir/game.err" || { cat "$dir/game.err"; fail "the installed game did not play its script"; }
[ ! -s "$dir/game.err" ] || { cat "$dir/game.err"; fail "the installed game said something on stderr"; }
grep -qx "music=$dir/root/usr/share/games/velbrin/velbrin-music.s3m" "$dir/game.out" \
  || { grep music "$dir/game.out"; fail "the installed game did not load its music from /usr/share/games/velbrin"; }
grep -qx 'game.screen=playing' "$dir/game.out" || { grep screen "$dir/game.out"; fail "the installed game did not start a game"; }
[ -s "$dir/played.png" ] || fail "the installed game wrote no screenshot"
"$dir/root/usr/bin/kltool" scores --config-dir "$dir/config" > /dev/null || fail "the installed kltool cannot read the game's scores"
echo "debian package: lintian is silent, files in the usual places, the installed game played a game"
