#!/usr/bin/env bash
# NEWS and the metainfo tell the same releases: the same versions with the same dates, newest
# first in both, the newest being the program's own version.
set -uo pipefail
news=$1 metainfo=$2 version=$3
fail() { echo "news and releases: $*"; exit 1; }

# "Velbrin 2.35 (2026-12-18)" heads each release in NEWS, underlined by dashes.
from_news=$(sed -n 's/^Velbrin \([0-9][0-9.]*\) (\([0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\))$/\1 \2/p' "$news")
from_metainfo=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" \
  | sed 's/<release version="\([^"]*\)" date="\([^"]*\)"/\1 \2/')
[ -n "$from_news" ] || fail "NEWS names no release (a line 'Velbrin X.Y (YYYY-MM-DD)')"
[ "$from_news" = "$from_metainfo" ] || {
  echo "NEWS:"; echo "$from_news"; echo "metainfo:"; echo "$from_metainfo"
  fail "the metainfo's <releases> differ from NEWS"
}
newest=$(echo "$from_news" | head -1 | cut -d' ' -f1)
[ "$newest" = "$version" ] || fail "the newest release is $newest, the program is $version"
# Newest first: each date no later than the one above it.
sorted=$(echo "$from_news" | cut -d' ' -f2 | sort -r)
[ "$sorted" = "$(echo "$from_news" | cut -d' ' -f2)" ] || fail "NEWS is not newest first"
echo "news and releases: $(echo "$from_news" | wc -l) release(s), the newest $newest as the program"
