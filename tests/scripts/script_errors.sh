#!/usr/bin/env bash
# A script naming something that does not exist fails before it runs, naming the line.
set -uo pipefail
velbrin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fails_with() {
  local text=$1 expected=$2
  printf '%b' "$text" > "$dir/bad.script"
  if "$velbrin" --headless --script "$dir/bad.script" --config-dir "$dir/config" --data-dir "$dir/data" \
      > "$dir/out" 2> "$dir/err"; then
    echo "script ran but should have failed: $text"; exit 1
  fi
  grep -q -- "$expected" "$dir/err" || { echo "expected '$expected' in:"; cat "$dir/err"; exit 1; }
}
fails_with 'wait 10\njump 3\n' 'bad.script:2: no command .jump.'
fails_with '# comment\nkey ESCAPE\n' 'bad.script:2: no key .ESCAPE.'
fails_with 'wait 10\nseed 4\n' 'bad.script:2: seed must come before the first wait'
fails_with 'tap 10\n' 'bad.script:1: tap needs X Y'
fails_with 'answer maybe\n' 'bad.script:1: no answer .maybe.'
fails_with 'wait 10\nmenu 1811\n' 'bad.script:2: menu 1811: no popup menu is open'
fails_with 'shot\n' 'bad.script:1: shot needs a file name'
for size in 180 50x360 180x5000 180x 1e2x200 180x360x2; do
  fails_with "screen $size\n" 'bad.script:1: screen needs WxH, each 96 to 4096'
done
# An overlong form of a line end is no character at all.
fails_with 'char \xC0\x8A\n' 'bad.script:1: char needs one character'
[ ! -e "$dir/config/settings.txt" ] || grep -q . "$dir/config/settings.txt"
# --help and --version answer without starting anything.
"$velbrin" --help | grep -q -- '--headless'
"$velbrin" --version | grep -q '^velbrin '
echo "script errors name their lines"
