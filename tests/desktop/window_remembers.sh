#!/usr/bin/env bash
# The real SDL window under Xvfb remembers itself between starts: the first start picks the
# largest whole zoom that fits comfortably on the display (1600 x 1200: zoom 4, since zoom 5
# would fill more than 85 % of its height); a size the player resized it to comes back at
# the next start, and so does full screen; --zoom wins over what is remembered.
set -uo pipefail
velbrin=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/x_session.sh"
x_session_require Xvfb xdpyinfo xdotool xwininfo xprop matchbox-window-manager
dir=$(mktemp -d)
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2> /dev/null
  x_session_stop
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "window memory: $*"; [ -s "$dir/err" ] && cat "$dir/err"; exit 1; }

# At first without a window manager: the window is as large as the program asks.
x_session_start "$dir/x" 1600x1200x24 || fail "no X display to test on"

# Starts the game on the test's settings and waits for its window to show. The game records
# its input (--record): a line is written once the game has taken it.
start() {
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy "$velbrin" --config-dir "$dir/config" \
    --data-dir "$dir/data" --record "$dir/input.txt" "$@" > "$dir/out" 2> "$dir/err" &
  game=$!
  x_session_wait_window "$game" "$dir/err" || fail "no window titled Velbrin showed (velbrin $*)"
  xdotool windowfocus "$window" 2> /dev/null
}
running() { kill -0 "$game" 2> /dev/null; }
ended() { ! running; }
# The recording is kept under a temporary name beside input.txt until it ends.
inputs() { cat "$dir"/input.txt.tmp-* 2> /dev/null | grep -cE '^key ' || true; }
taken() { [ "$(inputs)" -gt "$1" ]; }
# Waits until the game has taken what the display told it so far (a resize, F11): a key sent
# after it reaches the game behind it, and the recording shows when the game has taken that.
settled() {
  local before
  before=$(inputs)
  xdotool key --window "$window" Left || fail "xdotool could not press a key"
  wait_for 60 "the game to take a key" taken "$before" || fail "the game did not take a key"
}
# Closes the game as the desktop's close does (SIGTERM) and waits for it to end, which stores
# what the window remembers.
stop() {
  settled
  kill -TERM "$game"
  wait_for 60 "velbrin to end after SIGTERM" ended || { kill -KILL "$game"; fail "velbrin did not end"; }
  wait "$game" || fail "velbrin did not close cleanly"
  game=""
}
size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
fullscreen() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
stored() { sed -n "s/^\"$1\" = \"\\(.*\\)\"$/\\1/p" "$dir/config/settings.txt"; }

# The first start: zoom 4, nothing remembered yet.
start
[ "$(size)" = 704x880 ] || fail "the first window is $(size), not 704x880 (zoom 4 on a 1200-pixel display)"
# The player resizes it; the next start opens at that size.
xdotool windowsize --sync "$window" 800 1000 || fail "xdotool could not resize the window"
stop
[ "$(stored size)" = 800x1000 ] && [ "$(stored zoom)" = 4 ] && [ "$(stored fullscreen)" = 0 ] \
  || { cat "$dir/config/settings.txt"; fail "the settings do not hold the window's size 800x1000 and zoom 4"; }
start
[ "$(size)" = 800x1000 ] || fail "the window came back at $(size), not 800x1000"
fullscreen && fail "the window came back in full screen"
# Full screen (F11) is remembered, and the window keeps its size for when it leaves it.
xdotool key --window "$window" F11 || fail "xdotool could not press F11"
stop
[ "$(stored fullscreen)" = 1 ] || { cat "$dir/config/settings.txt"; fail "F11's full screen was not remembered"; }
[ "$(stored size)" = 800x1000 ] || fail "full screen changed the remembered window size to $(stored size)"
# --zoom wins over the remembered size (without a window manager full screen is not given).
start --zoom 2
[ "$(size)" = 352x440 ] || fail "with --zoom 2 the window is $(size), not 352x440"
stop
# Full screen is the window manager's to give: with one running, the window comes back in it.
x_session_window_manager || fail "the window manager did not start"
start
wait_for 30 "the window to be in full screen" fullscreen || fail "the window did not come back in full screen"
stop
[ "$(stored fullscreen)" = 1 ] && [ "$(stored size)" = 352x440 ] \
  || { cat "$dir/config/settings.txt"; fail "a full-screen run changed what the window remembers"; }
echo "window memory: zoom 4 at first; 800x1000 and full screen came back; --zoom 2 won"
