#!/usr/bin/env bash
# Every option velbrin --help names, and every command and option kltool --help names, is in
# the program's manual page. The help texts are read from the programs, so an option added
# later without its manual entry fails here.
set -uo pipefail
velbrin=$1 velbrin_man=$2 kltool=$3 kltool_man=$4

# The page as a reader sees it, with the hyphens and fonts of the source resolved.
rendered() { MANWIDTH=200 man -l -P cat "$1" 2>/dev/null | col -b; }

failed=0
check() {  # check PROGRAM PAGE WORD...: each WORD appears in the rendered PAGE
  local program=$1 page=$2 text
  shift 2
  text=$(rendered "$page")
  [ -n "$text" ] || { echo "$page does not render"; failed=1; return; }
  for word in "$@"; do
    grep -qF -- "$word" <<< "$text" || { echo "$program --help names $word, $(basename "$page") does not"; failed=1; }
  done
}

help=$("$velbrin" --help) || { echo "velbrin --help failed"; exit 1; }
options=$(grep -oE -- '--[a-z][a-z0-9-]*' <<< "$help" | sort -u)
[ -n "$options" ] || { echo "velbrin --help names no option:"; echo "$help"; exit 1; }
check velbrin "$velbrin_man" $options

help=$("$kltool" --help) || { echo "kltool --help failed"; exit 1; }
# A command is the first word of each indented line; options are every --word.
commands=$(awk '/^  [a-z]/ {print $1}' <<< "$help" | sort -u)
[ -n "$commands" ] || { echo "kltool --help names no command:"; echo "$help"; exit 1; }
kltool_options=$(grep -oE -- '--[a-z][a-z0-9-]*' <<< "$help" | sort -u)
check kltool "$kltool_man" $kltool_options
text=$(rendered "$kltool_man")
for c in $commands; do
  # A command heads its own entry: the name at the start of a line.
  grep -qE -- "^ *$c( |$)" <<< "$text" || { echo "kltool --help names the command $c, kltool.1 does not"; failed=1; }
done

[ "$failed" -eq 0 ] && echo "manual pages: every option and command of --help is described"
exit "$failed"
