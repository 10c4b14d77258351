#!/usr/bin/env bash
# Saves that fail during play: with the settings and the saved game of an earlier run on a full
# file system, or the saved game on a read-only one, a run that changes the sound settings and
# the game type, plays and pauses says once per file that it cannot save, plays on to its end
# and leaves the earlier files whole. Needs a private mount (unshare -m), else it is skipped.
set -uo pipefail
velbrin=$1 kltool=$2
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
if ! unshare -m true 2> /dev/null; then
  echo "SKIP: no private mount can be made here"
  exit 77
fi
status=0
fail() { echo "FAIL: $*"; status=1; }

# The earlier run: a game played to a high score, its end kept as the saved game.
{ cat "$here/high_score.script"; printf '%s\n' 'wait 6000' 'type Kil' 'answer ok' 'wait 500' \
  'quit'; } > earlier.script
"$velbrin" --headless --script earlier.script --config-dir "$dir/before/config" \
  --data-dir "$dir/before/data" > /dev/null 2> earlier.err || { cat earlier.err; echo "FAIL: the earlier run"; exit 1; }
"$kltool" scores --config-dir before/config | grep -q 'Kil' || { echo "FAIL: the earlier run left no score"; exit 1; }

# The run: each change of the settings is a save, and so is the end; the options leave the game
# paused and the pause key takes it on.
printf '%s\n' 'wait 500' 'soft right' 'menu 1854' 'key RIGHT' 'answer ok' 'wait 200' \
  'soft right' 'menu 1854' 'key RIGHT' 'answer ok' 'soft left' 'wait 1000' 'char g' 'key RIGHT' \
  'answer ok' 'wait 500' 'key PAUSE' 'wait 1000' 'dump' 'quit' > run.script

# place [ro]: runs in a private mount at $dir/place holding a copy of the earlier files, full
# to the last block, or read-only; then copies what is left there to $dir/after.
place() {
  rm -rf after && mkdir -p place
  unshare -m sh -c '
    mount -t tmpfs -o size=64k tmpfs place && cp -a before/config before/data place/ || exit 9
    if [ "$1" = ro ]; then mount -o remount,ro place || exit 9
    else head -c 1000000 /dev/zero > place/filler 2> /dev/null; fi
    config=place/config
    [ "$1" = ro ] && config=before-ro/config && rm -rf before-ro && cp -a before before-ro
    "$0" --headless --script run.script --config-dir "$config" --data-dir place/data > out 2> err
    echo $? > code
    cp -a place after' "$velbrin" "$1"
}

checks() {  # checks NAME FILE...: exit status 1, each failed file said once, play went on
  local name=$1; shift
  [ "$(cat code)" = 1 ] || fail "$name: exit status $(cat code), not 1"
  for said in "$@"; do
    [ "$(grep -c -- "$said" err)" -eq 1 ] || { fail "$name: not said once: $said"; sed 's/^/  got: /' err; }
  done
  [ "$(wc -l < err)" -eq $# ] || { fail "$name: more said than the failed saves"; sed 's/^/  got: /' err; }
  grep -q '^game.screen=playing$' out || fail "$name: the game did not play on ($(grep '^game.screen=' out))"
  grep -q '^options.gameType=1$' out || fail "$name: the game type change did not hold in the game"
  cmp -s before/data/ga-DATA.KDF after/data/ga-DATA.KDF || fail "$name: the saved game changed"
  [ -z "$(ls after/data | grep -v -e '^ga-DATA.KDF$' -e '^data.lock$')" ] || fail "$name: left behind in data: $(ls after/data)"
}

place full
checks "full disk" "the settings could not be saved to place/config/settings.txt: No space left on device" \
  "the game could not be saved to place/data/ga-DATA.KDF: No space left on device"
cmp -s before/config/settings.txt after/config/settings.txt || fail "full disk: the settings file changed"
[ -z "$(ls after/config | grep -v -e '^settings.txt$' -e '^instance.lock$')" ] ||
  fail "full disk: left behind in config: $(ls after/config)"
"$kltool" scores --config-dir after/config | grep -q 'Kil' || fail "full disk: the high score is gone"

place ro
checks "read-only data" "the game could not be saved to place/data/ga-DATA.KDF: Read-only file system"

[ "$status" -eq 0 ] && echo "a full disk and a read-only folder: said once each, played on, earlier files whole"
exit "$status"
