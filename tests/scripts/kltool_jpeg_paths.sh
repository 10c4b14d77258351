#!/usr/bin/env bash
# kltool jpeg reaches each path of the decoder, by --path and by VELBRIN_JPEG_PATH (the option
# wins), names the path it ran, writes the same picture on every path, and refuses a path it
# does not know with one line and status 2.
set -uo pipefail
kltool=$2
klpack=$(dirname "$kltool")/tools/klpack
[ -x "$klpack" ] || { echo "klpack is not built"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A black and white checkerboard of 4-pixel squares, 40 x 24, at quality 75: its blocks leave
# the vector lanes' exact range and take the portable form, the rest of the picture does not.
{
  printf 'P6\n40 24\n255\n'
  for ((y = 0; y < 24; ++y)); do
    for ((x = 0; x < 40; ++x)); do
      if (((x / 4 + y / 4) % 2)); then printf '\0\0\0'; else printf '\377\377\377'; fi
    done
  done
} > "$dir/checker.ppm"
"$klpack" scan -q 75 "$dir/checker.ppm" "$dir/art.scan" > /dev/null || { echo "klpack could not make a scan"; exit 1; }

paths=(portable sse2)
grep -qw avx2 /proc/cpuinfo && paths+=(avx2)
for path in "${paths[@]}"; do
  "$kltool" jpeg --path "$path" "$dir/art.scan" "$dir/option-$path.png" > "$dir/out" 2> "$dir/err" ||
    { echo "--path $path failed: $(cat "$dir/err")"; exit 1; }
  grep -q ", $path path$" "$dir/out" || { echo "--path $path ran: $(cat "$dir/out")"; exit 1; }
  VELBRIN_JPEG_PATH=$path "$kltool" jpeg "$dir/art.scan" "$dir/env-$path.png" > "$dir/out" 2> "$dir/err" ||
    { echo "VELBRIN_JPEG_PATH=$path failed: $(cat "$dir/err")"; exit 1; }
  grep -q ", $path path$" "$dir/out" || { echo "VELBRIN_JPEG_PATH=$path ran: $(cat "$dir/out")"; exit 1; }
  cmp -s "$dir/option-$path.png" "$dir/option-portable.png" || { echo "$path gives another picture"; exit 1; }
  cmp -s "$dir/env-$path.png" "$dir/option-portable.png" || { echo "$path (environment) gives another picture"; exit 1; }
done
VELBRIN_JPEG_PATH=neon "$kltool" jpeg --path portable "$dir/art.scan" "$dir/x.png" > "$dir/out" 2>&1 ||
  { echo "--path did not win over VELBRIN_JPEG_PATH: $(cat "$dir/out")"; exit 1; }

expect_refusal() {  # what-was-given expected-text command...
  local what=$1 text=$2
  shift 2
  "$@" > "$dir/out" 2> "$dir/err"
  local status=$?
  [ "$status" -eq 2 ] || { echo "$what: status $status"; exit 1; }
  [ "$(wc -l < "$dir/err")" -eq 1 ] && grep -q "$text" "$dir/err" || { echo "$what said:"; cat "$dir/err"; exit 1; }
  [ ! -e "$dir/refused.png" ] || { echo "$what: a picture was written"; exit 1; }
}
expect_refusal "--path neon" "neon" "$kltool" jpeg --path neon "$dir/art.scan" "$dir/refused.png"
expect_refusal "VELBRIN_JPEG_PATH=neon" "VELBRIN_JPEG_PATH=neon is none of" \
  env VELBRIN_JPEG_PATH=neon "$kltool" jpeg "$dir/art.scan" "$dir/refused.png"
echo ok
