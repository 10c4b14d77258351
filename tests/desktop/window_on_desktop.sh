#!/usr/bin/env bash
# The real window on an X display with a window manager: its WM_CLASS is the menu entry's
# StartupWMClass, so the desktop groups it under the entry, and it carries the program icon.
set -uo pipefail
velbrin=$1 entry=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/x_session.sh"
x_session_require Xvfb xdpyinfo matchbox-window-manager xprop
dir=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  x_session_stop
  wait 2> /dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "window: $*"; [ -s "$dir/err" ] && cat "$dir/err"; exit 1; }

# A display of its own, and the window manager on it before the game starts: a window mapped
# before the manager is up may never be taken on.
x_session_start "$dir/x" || fail "no X display to test on"
x_session_window_manager || fail "the window manager did not start"

# Under the sanitizers, the X11 and D-Bus libraries that SDL loads (and unloads at its end)
# leave small buffers the leak checker cannot attribute; our own code's leaks are checked by
# every other test, the SDL backend's with its dummy drivers among them.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy "$velbrin" --config-dir "$dir/config" --data-dir "$dir/data" > "$dir/out" 2> "$dir/err" &
game=$!
pids+=($game)
# The window the window manager took on: the client it lists titled Velbrin. SDL may make its
# window anew when it sets up drawing, and the icon comes when the game's main window is made,
# so both are looked for until they are there.
client() {
  for id in $(xprop -root _NET_CLIENT_LIST 2> /dev/null | grep -o '0x[0-9a-f]*'); do
    xprop -id "$id" WM_NAME 2> /dev/null | grep -q '= "Velbrin"$' && { echo "$id"; return; }
  done
}
# _NET_WM_ICON holds width, height, then the pixels.
icon_size() {
  xprop -id "$1" -notype -f _NET_WM_ICON 32c ' $0x$1\n' _NET_WM_ICON 2> /dev/null \
    | sed -n 's/^_NET_WM_ICON \([0-9]*x[0-9]*\)$/\1/p'
}
window="" size=""
window_with_icon() {
  kill -0 "$game" 2> /dev/null || fail "velbrin ended before its window opened"
  window=$(client)
  [ -n "$window" ] && size=$(icon_size "$window")
  [ -n "$size" ]
}
# Not in a command substitution: the loop's variables are the test's.
deadline=$((SECONDS + 60))
until window_with_icon; do
  ((SECONDS < deadline)) || break
  sleep 0.05
done
[ -n "$window" ] || fail "gave up after 60 s waiting for a window titled Velbrin"
[ -n "$size" ] || fail "gave up after 60 s waiting for the window's icon"

class=$(xprop -id "$window" WM_CLASS 2> /dev/null)
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ "$class" = "WM_CLASS(STRING) = \"$wanted\", \"$wanted\"" ] || fail "$class; the menu entry expects $wanted"
[ "${size%x*}" -ge 32 ] && [ "${size#*x}" -ge 32 ] || fail "the window's icon is only $size"
# A drawn picture, not a blank square: many different pixel values.
values=$(xprop -id "$window" -notype -f _NET_WM_ICON 32c ' $0+\n' _NET_WM_ICON | tr ',' '\n' | sort -u | wc -l)
[ "$values" -ge 16 ] || fail "the window's icon holds only $values different values"

# SIGTERM closes the window as Exit does; a program still running 30 s later is a fault, and
# is ended so that the test run goes on.
kill -TERM "$game"
for _ in $(seq 300); do kill -0 "$game" 2> /dev/null || break; sleep 0.1; done
if kill -0 "$game" 2> /dev/null; then
  kill -KILL "$game"
  fail "velbrin was still running 30 s after SIGTERM"
fi
wait "$game" || fail "velbrin did not close cleanly"
echo "window: class $wanted as the menu entry says, icon of $size pixels"
