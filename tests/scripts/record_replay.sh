#!/usr/bin/env bash
# Recorded games replay: a session recorded with --record, headless and in a real SDL window
# under Xvfb (keys, clicks, the soft-key menu, an alert answered by key, pause, undo), is
# replayed by the headless runner to the same saved game, byte for byte, and the same last
# screen.
set -uo pipefail
velbrin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
cd "$dir" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

# replay NAME: the recording NAME.txt on new folders; then the saved games and last screens
# must agree.
replay() {
  "$velbrin" --headless --script "$1.txt" --config-dir "$1-replay/config" --data-dir "$1-replay/data" \
    > "$1-replay.out" 2> "$1-replay.err" || { cat "$1-replay.err"; fail "$1: the replay failed"; }
  cmp -s "$1/data/ga-DATA.KDF" "$1-replay/data/ga-DATA.KDF" || fail "$1: the replay's saved game differs"
  if grep -q '^shot ' "$1.txt"; then
    cmp -s "$1.txt.png" "$1.txt.replay.png" || fail "$1: the replay's last screen differs"
  fi
}

# Headless: a script's run recorded, then replayed.
{
  head -n 29 "$here/high_score.script"
  printf 'soft left\nanswer no\nkey DOWN\nchar 5\nwait 300\nchar 3\nwait 500\nquit\n'
} > headless.script
"$velbrin" --headless --script headless.script --record headless.txt --config-dir headless/config \
  --data-dir headless/data > headless.out 2> headless.err || { cat headless.err; fail "headless recording failed"; }
grep -q '^answer no$' headless.txt || fail "the alert's answer was not recorded"
replay headless

# SDL under Xvfb, played with xdotool.
if ! command -v xvfb-run > /dev/null || ! command -v xdotool > /dev/null; then
  echo "SKIP: xvfb-run or xdotool is missing (tools/install-deps.sh installs them)"
  exit 77
fi
cat > session.sh <<'SESSION'
set -u
# Under a real display SDL's X11 and D-Bus libraries keep memory of their own to the end; a
# sanitizer build's leak check would blame the program for it.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
  "$1" --zoom 3 --record sdl.txt --config-dir sdl/config --data-dir sdl/data 2> sdl.err &
pid=$!
window=$(xdotool search --sync --name '^Velbrin$' | head -1)
xdotool windowfocus "$window" 2> /dev/null
sleep 0.5
key() { xdotool key --delay 60 "$@"; sleep 0.25; }
click() { xdotool mousemove --window "$window" $(( $1 * 3 )) $(( ($2 + 20) * 3 )) click 1; sleep 0.3; }
key Return                                   # the easy game, from the title
key Right Down Return Right Right Return
sleep 0.5
for cell in "18 31" "66 79" "130 143" "34 127" "98 47"; do click $cell; done
key F2 Down Escape                           # the menu opened and closed again
key F1                                       # Abandon? No.
key F2
key p                                        # pause, and any key resumes
key Left
key ctrl+z Down Return Up Up Return
sleep 0.5
kill -TERM "$pid"
wait "$pid"
SESSION
xvfb-run -a -s "-screen 0 800x800x24" bash session.sh "$velbrin" > session.out 2>&1 || {
  cat session.out sdl.err; fail "the SDL session did not end cleanly"; }
grep -q '^key F1 down$' sdl.txt && grep -q '^tap ' sdl.txt || fail "the SDL session's input was not recorded"
# A click lands on the device-screen pixel under the pointer (window pixels over the zoom).
grep -q "^tap 18 51$" sdl.txt || fail "the first click did not reach device pixel (18, 51)"
grep -q '^answer keys$' sdl.txt || fail "the alert left open for keys was not recorded"
replay sdl
echo "recorded games: the headless and the SDL sessions replay to the same saved game and screen"
