#!/usr/bin/env bash
# kltool jpeg refuses a coded image whose header asks for more than its scan can hold, with one
# line and exit status 1, instead of taking gigabytes or aborting.
set -uo pipefail
kltool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '\xff\xff\xff\xff\x32\x00' > "$dir/huge.scan"
"$kltool" jpeg "$dir/huge.scan" "$dir/out.png" > "$dir/out" 2> "$dir/err"
status=$?
[ "$status" -eq 1 ] || { echo "kltool jpeg exited with $status"; cat "$dir/err"; exit 1; }
grep -q "too short for a 65535 x 65535 picture" "$dir/err" || { echo "unexpected message:"; cat "$dir/err"; exit 1; }
[ ! -e "$dir/out.png" ] || { echo "a picture was written"; exit 1; }
echo ok
