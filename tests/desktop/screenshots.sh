#!/usr/bin/env bash
# Every screenshot the AppStream metadata names is a picture kept in the repository, of the
# size the metadata declares, and made by a script there (desktop/screenshots/*.script).
set -uo pipefail
metainfo=$1 shots=$2
failed=0
images=$(grep -o '<image type="source"[^<]*</image>' "$metainfo")
[ -n "$images" ] || { echo "the metainfo names no screenshot"; exit 1; }
while read -r image; do
  width=$(sed -n 's/.*width="\([0-9]*\)".*/\1/p' <<< "$image")
  height=$(sed -n 's/.*height="\([0-9]*\)".*/\1/p' <<< "$image")
  name=$(sed -n 's|.*/\([^/<]*\)</image>|\1|p' <<< "$image")
  png="$shots/$name"
  [ -f "$png" ] || { echo "$name is named in the metainfo but not in $shots"; failed=1; continue; }
  grep -lq "shot $name\$" "$shots"/*.script || { echo "no script in $shots makes $name"; failed=1; }
  header=$(od -An -v -tx1 -N24 "$png" | tr -d ' \n')
  size="$((16#${header:32:8}))x$((16#${header:40:8}))"
  [ "$size" = "${width}x$height" ] || { echo "$name is $size, the metainfo says ${width}x$height"; failed=1; }
done <<< "$images"
[ "$failed" -eq 0 ] && echo "screenshots: every one the metainfo names is kept, made by a script, of its size"
exit "$failed"
