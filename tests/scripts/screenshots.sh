#!/usr/bin/env bash
# A screenshot of every screen: games/shots.script (made by games/make_shots.py) walks the
# title at each highlight, the instructions, the three high-score tables and an easy game
# with its path preview, travel, pop, level-up banner, pause and end; then a stored game given
# 30 bombs comes back paused and blows them up, for the explosion and its banner. Every
# picture must be there and differ from the others. Set VELBRIN_SHOTS=DIR to keep them.
set -uo pipefail
velbrin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=${VELBRIN_SHOTS:-$dir/out}
mkdir -p "$out/shots"

run() {  # script, output name; the shots land in $out/shots
  (cd "$out" && "$velbrin" --headless --script "$1" --config-dir "$dir/config" --data-dir "$dir/data") \
    > "$dir/$2.out" 2> "$dir/$2.err" || { echo "$2: exit status $?"; cat "$dir/$2.err"; exit 1; }
}

run "$here/games/shots.script" walk
rm -rf "$dir/config" "$dir/data"

# A game in play stored at the Exit command, then given 30 bombs (byte 319 of the record),
# with the record's checksum (its first word) made again.
printf 'seed 3\nwait 500\nkey RETURN\nwait 500\nquit\n' > "$dir/store.script"
run "$dir/store.script" store
record=$(ls "$dir"/data/ga-DATA.KDF 2>/dev/null || find "$dir/data" -name 'ga-DATA.KDF' | head -1)
[ -f "$record" ] || { echo "no stored game record"; ls -R "$dir/data"; exit 1; }
printf '\x1e' | dd of="$record" bs=1 seek=319 conv=notrunc status=none
mapfile -t bytes < <(od -An -v -tu1 -w1 "$record")
sum=$((0x5A17C0DE))
for ((i = 4; i < ${#bytes[@]}; i++)); do
  sum=$(( (sum + i + ((i ^ bytes[i] ^ 0xA5) * 31)) & 0xFFFFFFFF ))
done
sum=$(( sum ^ 0x6B8F0E53 ))
printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((sum & 255)) $((sum >> 8 & 255)) $((sum >> 16 & 255)) $((sum >> 24 & 255)))" \
  | dd of="$record" bs=1 seek=0 conv=notrunc status=none
cat > "$dir/bomb.script" <<'SCRIPT'
wait 500
shot shots/play-paused-restored.png
key UP
wait 300
char 1
wait 20
shot shots/play-explosion.png
wait 60
shot shots/play-bomb-banner.png
SCRIPT
run "$dir/bomb.script" bomb

expected=(title-easy title-hard title-timed highscores-timed highscores-hard highscores-easy
          instructions play-start play-path play-travel play-pop play-levelup play-paused
          gameover-pop gameover-summary highscores-after-game play-paused-restored
          play-explosion play-bomb-banner)
for name in "${expected[@]}"; do
  file="$out/shots/$name.png"
  [ -s "$file" ] || { echo "missing screenshot $name"; exit 1; }
done
duplicates=$(cd "$out/shots" && md5sum "${expected[@]/%/.png}" | sort | uniq -w32 -d)
[ -z "$duplicates" ] || { echo "screenshots that should differ are the same: $duplicates"; exit 1; }
echo "screenshots: ${#expected[@]} screens in $out/shots"
