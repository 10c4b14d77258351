#!/usr/bin/env bash
# Fails when clang-tidy's bug-prone checks (.clang-tidy) find anything in a source file of the
# tree or in a header of any of its layers; changes nothing. Runs over a clang build's
# compile_commands.json after that build (the test programs' precompiled headers must exist).
# Usage: tools/check-tidy.sh [BUILD] [JOBS]   (build-clang and every core by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-clang}
jobs=${2:-$(nproc)}
root=$(pwd)
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: no $build/compile_commands.json: build the tree with clang there first" >&2
  exit 2
fi
# Every layer's folder, for the files checked and for the headers whose findings count; the
# build folders beside them (generated sources) are left out.
layers='(platform|core|gfx|audio|persistence|framework|game|program|tools|tests|bench|fuzz)'
report=$(mktemp)
trap 'rm -f "$report"' EXIT
start=$(date +%s)
if ! run-clang-tidy -p "$build" -j "$jobs" -quiet -header-filter "^$root/$layers/" "^$root/$layers/" \
  2>&1 | sed 's/\x1b\[[0-9;]*m//g' > "$report"; then
  # The findings, each with the line it names; the progress lines and the compiler's notes go.
  grep -E '^/.*: (error|warning): ' "$report" | sort -u | sed 's/^/bug-prone: /' >&2 || true
  if ! grep -qE '^/.*: (error|warning): ' "$report"; then cat "$report" >&2; fi
  echo "check-tidy: clang-tidy found the above (see .clang-tidy for the checks)" >&2
  exit 1
fi
echo "check-tidy: clean ($(($(date +%s) - start)) s, $jobs jobs)"
