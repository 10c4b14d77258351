#!/usr/bin/env bash
# A new easy game in the real window under Xvfb and a window manager, from the first start to a
# named high score, with the mouse alone or the keyboard alone (play_to_high_score.py plays it);
# its first input is sent as soon as the window shows, without forcing the focus on it.
set -uo pipefail
velbrin=$1 kltool=$2 mode=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/x_session.sh"
x_session_require Xvfb xdpyinfo xdotool xprop matchbox-window-manager python3
dir=$(mktemp -d)
cleanup() {
  x_session_stop
  rm -rf "$dir"
}
trap cleanup EXIT
x_session_start "$dir/x" 800x800x24 || { echo "FAIL: no X display to test on"; exit 1; }
x_session_window_manager || { echo "FAIL: no window manager"; exit 1; }
# The pointer away from where the window opens: the keyboard focus must not follow it there.
xdotool mousemove 790 790
mkdir -p "$dir/work"
python3 "$here/play_to_high_score.py" "$velbrin" "$kltool" "$mode" "$dir/work"
