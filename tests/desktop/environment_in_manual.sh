#!/usr/bin/env bash
# Every environment variable the program reads is in velbrin(6)'s ENVIRONMENT section: the
# names are taken from the sources of what the program is built from: the names on a line that
# reads or sets a variable (getenv, a setenv that leaves a value the user set) or on the line
# before it (a list of names read in turn), and every literal spelt like a variable's name
# (WORD_WORD), which a helper that reads a variable by name is handed.
set -uo pipefail
source_dir=$1 page=$2
fail() { echo "environment: $*"; exit 1; }
layers=(platform core gfx audio persistence framework game program)
names=$(cd "$source_dir" && {
  grep -rn -B1 -E '(getenv|EnvOr|setenv)\(' --include=*.cpp --include=*.h "${layers[@]}" \
    | grep -oE '"[A-Z][A-Z0-9_]{2,}"'
  grep -rhoE '"[A-Z][A-Z0-9]*(_[A-Z0-9]+)+"' --include=*.cpp --include=*.h "${layers[@]}"
} | tr -d '"' | sort -u)
[ -n "$names" ] || fail "no variable found in the sources: the search is broken"
# The section, from its heading to the next one, as the formatted page's source has it.
section=$(sed -n '/^# ENVIRONMENT/,/^# [A-Z]/p' "$page")
missing=()
for name in $names; do
  grep -q "\*$name\*" <<< "$section" || missing+=("$name")
done
[ ${#missing[@]} -eq 0 ] || fail "read by the program but not in velbrin(6)'s ENVIRONMENT: ${missing[*]}"
echo "environment: all $(wc -w <<< "$names") variables the program reads are in velbrin(6)"
