#!/usr/bin/env bash
# Makes the AppStream screenshots from the game itself: the headless runner plays each
# *.script beside this file, and every picture a script's `shot` writes is enlarged three
# times, as the window shows it by default, into this folder under the same name.
#
#   desktop/screenshots/make-screenshots.sh [VELBRIN]     (VELBRIN: default build/velbrin)
#
# Run it after a change to what the screens look like, look at the pictures, and commit them;
# the metainfo names them by these file names on the web site.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
velbrin=$(realpath "${1:-$here/../../build/velbrin}")
[ -x "$velbrin" ] || { echo "no program at $velbrin: build first, or name it" >&2; exit 2; }
command -v ffmpeg > /dev/null || { echo "ffmpeg is missing: run tools/install-deps.sh" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for script in "$here"/*.script; do
  name=$(basename "$script" .script)
  mkdir -p "$work/$name"
  # Fresh settings for every script, so that each starts as a first run does.
  (cd "$work/$name" && "$velbrin" --headless --script "$script" --config-dir "$work/$name/config" \
    --data-dir "$work/$name/data" > "$work/$name/out") \
    || { echo "$script failed:" >&2; cat "$work/$name/out" >&2; exit 1; }
  for shot in "$work/$name"/*.png; do
    [ -e "$shot" ] || { echo "$script wrote no picture" >&2; exit 1; }
    ffmpeg -v error -y -i "$shot" -vf scale=iw*3:ih*3:flags=neighbor "$here/$(basename "$shot")"
    echo "$here/$(basename "$shot")"
  done
done
