#!/usr/bin/env bash
# The language the whole program speaks: from the locale, from the script's `language` line,
# and from --language, which wins over both; the popup menu and an alert say it.
set -uo pipefail
velbrin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
speaks() {  # speaks NAME EXPECTED-ITEM [ARGS...]: the title's popup holds the item
  local name=$1 item=$2
  shift 2
  "$velbrin" --headless --script "$dir/$name.script" --config-dir "$dir/c-$name" --data-dir "$dir/d-$name" "$@" \
    > "$dir/$name.out" 2> "$dir/$name.err" || { cat "$dir/$name.err"; fail "$name: the run failed"; }
  grep -q "^popup.items=.*$item" "$dir/$name.out" || { grep '^popup' "$dir/$name.out"; fail "$name: no '$item'"; }
}
printf 'wait 300\nsoft right\ndump\nkey BACK\nquit\n' > "$dir/locale.script"
LANG=de_AT.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= speaks locale "Bestenliste zeigen"
LANG=C LANGUAGE=ru LC_ALL= LC_MESSAGES= speaks locale "View High Scores"
LANG=pt_BR.UTF-8 LANGUAGE=sv:pl LC_ALL= LC_MESSAGES= speaks locale "Pokaż rekordy"
printf 'language ru\nwait 300\nsoft right\ndump\nkey BACK\nquit\n' > "$dir/script.script"
LANG=de_DE.UTF-8 speaks script "Рекорды"
LANG=de_DE.UTF-8 speaks script "Voir les records" --language fr
# An alert in the script's language, its type and buttons as the English one's.
printf 'language es\nwait 300\nsoft right\nanswer no\nmenu 1804\nquit\n' > "$dir/alert.script"
"$velbrin" --headless --script "$dir/alert.script" --config-dir "$dir/c-alert" --data-dir "$dir/d-alert" \
  > "$dir/alert.out" 2>&1 || { cat "$dir/alert.out"; fail "the alert run failed"; }
grep -q '^alert 1001 CONFIRMATION|Borrar récords|¿Borrar todos los récords?|YesNo -> no$' "$dir/alert.out" ||
  { cat "$dir/alert.out"; fail "the alert is not in Spanish"; }
echo "the program speaks the language chosen"
