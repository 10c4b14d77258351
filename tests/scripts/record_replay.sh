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

# SDL under Xvfb, played with xdotool. Each key and click waits until the game has taken it (the
# recording has grown by it), so a loaded machine only makes the session slower.
. "$here/../support/x_session.sh"
x_session_require Xvfb xdpyinfo xdotool
cleanup() {
  [ -n "${pid:-}" ] && kill -KILL "$pid" 2> /dev/null
  x_session_stop
  rm -rf "$dir"
}
trap cleanup EXIT
x_session_start "$dir/x" 800x800x24 || fail "no X display to test on"
# Under a real display SDL's X11 and D-Bus libraries keep memory of their own to the end; a
# sanitizer build's leak check would blame the program for it.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
  "$velbrin" --zoom 3 --record sdl.txt --config-dir sdl/config --data-dir sdl/data 2> sdl.err &
pid=$!
x_session_wait_window "$pid" sdl.err || fail "no Velbrin window"
xdotool windowfocus "$window" 2> /dev/null
# The input lines of the recording so far: the recorder writes each once the loop has taken it,
# under a temporary name beside sdl.txt until the recording ends.
recording() { cat "$1".tmp-* "$1" 2> /dev/null; }
inputs() { recording sdl.txt | grep -cE '^(key|char|tap|drag|release) ' || true; }
taken() { [ "$(inputs)" -gt "$1" ]; }
# after WHAT COMMAND...: COMMAND, then wait until the game has taken what it sent.
after() {
  local what=$1 before
  shift
  before=$(inputs)
  "$@"
  wait_for 60 "the game to take $what" taken "$before" || { cat sdl.err; fail "the SDL session stalled"; }
}
key() { local k; for k in "$@"; do after "key $k" xdotool key --window "$window" "$k"; done; }
click() {
  after "a click at $1 $2" xdotool mousemove --window "$window" $(($1 * 3)) $((($2 + 20) * 3)) click 1
}
key Return                                   # the easy game, from the title
key Right Down Return Right Right Return
for cell in "18 31" "66 79" "130 143" "34 127" "98 47"; do click $cell; done
key F2 Down Escape                           # the menu opened and closed again
key F1                                       # Abandon? No.
key F2
key p                                        # pause, and any key resumes
key Left
key ctrl+z Down Return Up Up Return
kill -TERM "$pid"
wait "$pid" || { cat sdl.err; fail "the SDL session did not end cleanly"; }
pid=""
grep -q '^key F1 down$' sdl.txt && grep -q '^tap ' sdl.txt || fail "the SDL session's input was not recorded"
# A click lands on the device-screen pixel under the pointer (window pixels over the zoom).
grep -q "^tap 18 51$" sdl.txt || fail "the first click did not reach device pixel (18, 51)"
grep -q '^answer keys$' sdl.txt || fail "the alert left open for keys was not recorded"
replay sdl

# A phone's screen: on a 360 x 720 display the window manager (a phone's) maximises the window,
# which takes a screen of its shape; the recording says so first, and replays on it.
x_session_stop
x_session_require matchbox-window-manager xprop
x_session_start "$dir/phone" 360x720x24 || fail "no X display to test on"
x_session_window_manager || fail "no window manager"
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
  "$velbrin" --record phone.txt --config-dir phone/config --data-dir phone/data 2> phone.err &
pid=$!
x_session_wait_window "$pid" phone.err || fail "no Velbrin window on the phone's display"
shaped() { [ "$(recording phone.txt | grep -c '^screen 180x360$')" -gt 0 ]; }
wait_for 60 "the window to take a screen of its shape" shaped \
  || fail "the maximised window's screen was not recorded: $(recording phone.txt | grep '^screen')"
xdotool windowfocus "$window" 2> /dev/null
inputs() { recording phone.txt | grep -cE '^(key|char|tap|drag|release) ' || true; }
key Return Return Right Right Return
kill -TERM "$pid"
wait "$pid" || { cat phone.err; fail "the phone session did not end cleanly"; }
pid=""
replay phone
echo "recorded games: the headless, the SDL and the phone sessions replay to the same saved game and screen"
