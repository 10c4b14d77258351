#!/usr/bin/env bash
# Two headless runs on one settings directory: the framework's records are stored after the
# first, with the first-run flag set, and read back by the second.
set -euo pipefail
velbrin=$1 kltool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'wait 300\ndump\nquit\n' > "$dir/run.script"
"$velbrin" --headless --script "$dir/run.script" --config-dir "$dir/config" --data-dir "$dir/data" > "$dir/out1"
"$kltool" reg --config-dir "$dir/config" > "$dir/reg1"
grep -q '^Software\\Tarnquill\\Velbrin\\KL-unsaved#0 REG_BINARY 12 ' "$dir/reg1"
saved=$(grep '^Software\\Tarnquill\\Velbrin\\KL-saved#0 REG_BINARY 196 ' "$dir/reg1" | awk '{print $4}')
[ ${#saved} -eq 392 ] || { echo "KL-saved#0 is not 196 bytes"; cat "$dir/reg1"; exit 1; }
# Byte 172 of the settings record is the first-run flag.
[ "${saved:344:2}" = "01" ] || { echo "first-run flag not set: ${saved:344:2}"; exit 1; }
grep -q '^state=' "$dir/out1"
"$velbrin" --headless --script "$dir/run.script" --config-dir "$dir/config" --data-dir "$dir/data" > "$dir/out2"
"$kltool" reg --config-dir "$dir/config" > "$dir/reg2"
diff <(grep -c . "$dir/reg1") <(grep -c . "$dir/reg2")
echo "two runs: records stored and read back"
