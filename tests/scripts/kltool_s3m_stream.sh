#!/usr/bin/env bash
# kltool s3m writes as it renders: ten minutes of stereo (53 MB of samples) render within a
# 48 MB address space, the file is whole and of the right size, and a write that fails leaves
# a file already there as it was, with one line and status 1; /dev/null is written in place.
set -uo pipefail
velbrin=$1 kltool=$2
music=$(dirname "$velbrin")/velbrin-music.s3m
[ -r "$music" ] || { echo "the game's music is not built"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The sanitizers reserve terabytes of address space: the bound only means something without them
# (asked to list their flags, they do so as the program starts).
flags=$(ASAN_OPTIONS=help=1 TSAN_OPTIONS=help=1 "$kltool" --help 2>&1)
if [[ $flags == *"Available flags for"* ]]; then
  bound=unlimited
else
  bound=49152
fi
(ulimit -v "$bound" && exec "$kltool" s3m "$music" --seconds 600 --stereo --out "$dir/long.wav") > "$dir/out" 2> "$dir/err" ||
  { echo "ten minutes did not render within $bound KB: $(cat "$dir/err")"; exit 1; }
size=$(stat -c %s "$dir/long.wav")
[ "$size" -eq $((44 + 600 * 22050 * 4)) ] || { echo "long.wav is $size bytes"; exit 1; }
[ "$(head -c 4 "$dir/long.wav")" = RIFF ] || { echo "long.wav is no RIFF file"; exit 1; }
grep -q "600.0 s from order 0, stereo: peak" "$dir/out" || { echo "unexpected summary: $(cat "$dir/out")"; exit 1; }

# A file size limit of 64 KB makes the write fail part way (the signal ignored, the write
# returns an error): the file already there stays as it was and nothing else is left.
printf 'kept' > "$dir/kept.wav"
(trap '' XFSZ && ulimit -f 64 && exec "$kltool" s3m "$music" --seconds 10 --out "$dir/kept.wav") > "$dir/out" 2> "$dir/err"
status=$?
[ "$status" -eq 1 ] || { echo "a failed write ended with $status"; exit 1; }
[ "$(wc -l < "$dir/err")" -eq 1 ] && grep -q "kltool s3m: cannot write $dir/kept.wav" "$dir/err" ||
  { echo "a failed write said:"; cat "$dir/err"; exit 1; }
[ "$(cat "$dir/kept.wav")" = kept ] || { echo "the file already there was changed"; exit 1; }
[ "$(ls "$dir" | grep -c part)" -eq 0 ] || { echo "a part file was left: $(ls "$dir")"; exit 1; }
# What is not a regular file is written in place, never replaced by one.
"$kltool" s3m "$music" --seconds 1 --out /dev/null > "$dir/out" 2> "$dir/err" ||
  { echo "--out /dev/null failed: $(cat "$dir/err")"; exit 1; }
[ -c /dev/null ] || { echo "/dev/null is no longer a device"; exit 1; }
echo ok
