#!/usr/bin/env bash
# Makes the template of the catalogues: the resources' texts with potgen, then the desktop
# entry's and the metainfo's with xgettext.
#   make-pot.sh POTGEN XGETTEXT SOURCE_DIR OUT.pot
set -euo pipefail
potgen=$1 xgettext=$2 src=$3 out=$4
msgcat=$(dirname "$xgettext")/msgcat
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Relative names, so that the template's references do not depend on where the tree is.
cd "$src"
"$xgettext" --omit-header --no-wrap --sort-by-file --from-code=UTF-8 --language=Desktop \
  -o "$work/desktop.pot" desktop/example.tarnquill.Velbrin.desktop
"$xgettext" --omit-header --no-wrap --sort-by-file --from-code=UTF-8 \
  -o "$work/metainfo.pot" desktop/example.tarnquill.Velbrin.metainfo.xml
# One message for a text both files carry (the name).
"$msgcat" --no-wrap --use-first -o "$work/extra.pot" "$work/desktop.pot" "$work/metainfo.pot"
texts=()
for f in resources/*.txt; do [ "$(basename "$f")" = CMakeLists.txt ] || texts+=("$f"); done
"$potgen" --out "$work/velbrin.pot" --rooms po/rooms.txt --words resources/art/words.txt \
  --extra "$work/extra.pot" "${texts[@]}"
mv "$work/velbrin.pot" "$out"
