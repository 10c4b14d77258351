#!/usr/bin/env bash
# Every environment variable the program reads is in velbrin(6)'s ENVIRONMENT section: the
# names are taken from the sources of what the program is built from (a getenv, the settings
# directories' EnvOr, a setenv that leaves a value the user set, and a list of names on the
# line before a getenv of a variable).
set -uo pipefail
source_dir=$1 page=$2
fail() { echo "environment: $*"; exit 1; }
names=$(cd "$source_dir" && grep -rn -B1 -E '(getenv|EnvOr|setenv)\(' --include=*.cpp --include=*.h \
    platform core gfx audio persistence framework game program \
  | grep -oE '"[A-Z][A-Z0-9_]{2,}"' | tr -d '"' | sort -u)
[ -n "$names" ] || fail "no variable found in the sources: the search is broken"
# The section, from its heading to the next one, as the formatted page's source has it.
section=$(sed -n '/^# ENVIRONMENT/,/^# [A-Z]/p' "$page")
missing=()
for name in $names; do
  grep -q "\*$name\*" <<< "$section" || missing+=("$name")
done
[ ${#missing[@]} -eq 0 ] || fail "read by the program but not in velbrin(6)'s ENVIRONMENT: ${missing[*]}"
echo "environment: all $(wc -w <<< "$names") variables the program reads are in velbrin(6)"
