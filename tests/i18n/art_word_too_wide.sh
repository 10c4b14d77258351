#!/usr/bin/env bash
# A word of the art too wide for its place stops artgen with one line naming the language, the
# word and the pixels it lacks; a word that fits does not.
#   art_word_too_wide.sh ARTGEN SOURCE_DIR DISPLAY_FONT SMALL_FONT FALLBACK_FONT
set -euo pipefail
artgen=$1 src=$2 display=$3 small=$4 fallback=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
po() {  # po FILE WORD: a catalogue translating PAUSED as WORD
  printf 'msgctxt "art/words.txt 2000 PAUSED"\nmsgid "PAUSED"\nmsgstr "%s"\n' "$2" > "$1"
}
run() {
  "$artgen" --sources "$src/resources/art" --out "$work/out" --icons "$work/icons" --display-font "$display" \
    --small-font "$small" --fallback-display-font "$fallback" --words "$src/resources/art/words.txt" "$@"
}
po "$work/long.po" "PAUSIERUNGSPHASE"
if run --catalogue "xx=$work/long.po" 2> "$work/err"; then
  echo "artgen took a word far too wide for its place" >&2
  exit 1
fi
grep -Eq '^artgen: xx: the word "PAUSIERUNGSPHASE" is [0-9]+ pixels too wide for its place in the art: shorten it in po/xx.po$' \
  "$work/err" || { echo "artgen said:" >&2; cat "$work/err" >&2; exit 1; }
po "$work/short.po" "ПАУЗА"
run --catalogue "xx=$work/short.po" 2> "$work/err" || { cat "$work/err" >&2; exit 1; }
[ -s "$work/out/xx/plane-2000.bmp" ] && [ -s "$work/out/xx/mask-2200.bmp" ] && [ ! -e "$work/out/xx/plane-2002.bmp" ] ||
  { echo "artgen did not draw the language's planes with words, and only those" >&2; exit 1; }
