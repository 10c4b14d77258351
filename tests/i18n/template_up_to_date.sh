#!/usr/bin/env bash
# The template po/velbrin.pot holds every text of the resources, the art's words and the desktop
# files as they are now, and every catalogue is valid and merged with it (each message of the
# template is in it, translated or not).
#   template_up_to_date.sh POTGEN XGETTEXT SOURCE_DIR
set -euo pipefail
potgen=$1 xgettext=$2 src=$3
bin=$(dirname "$xgettext")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$src/po/make-pot.sh" "$potgen" "$xgettext" "$src" "$work/velbrin.pot"
if ! diff -u "$src/po/velbrin.pot" "$work/velbrin.pot" > "$work/diff"; then
  echo "po/velbrin.pot is out of date: run cmake --build build --target velbrin-pot, then velbrin-po-update" >&2
  head -40 "$work/diff" >&2
  exit 1
fi
status=0
while read -r language; do
  case "$language" in '' | '#'*) continue ;; esac
  "$bin/msgfmt" --check -o /dev/null "$src/po/$language.po" || status=1
  "$bin/msgcmp" --use-untranslated "$src/po/$language.po" "$src/po/velbrin.pot" ||
    { echo "po/$language.po lacks messages of the template: run velbrin-po-update" >&2; status=1; }
done < "$src/po/LINGUAS"
exit $status
