#!/usr/bin/env bash
# Fails when a C++ file of the tree is not in the house style (.clang-format); changes nothing.
# `clang-format -i FILE` (or `git clang-format` for the lines of a change) puts a file right.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h')
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run -Werror "${files[@]}" 2> "$report"; then
  grep -E '^[^ ].*: (error|warning):' "$report" | sed 's/: error: code should be clang-formatted.*//' |
    sed 's/^/not in the house style: /' >&2
  exit 1
fi
