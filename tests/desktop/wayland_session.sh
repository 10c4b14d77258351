#!/usr/bin/env bash
# The game on SDL's native Wayland driver, without X11: a headless sway of its own (run as an
# unprivileged user, as sway refuses root) with a phone's portrait output. The window must open
# with the menu entry's id as its app id, fill the output with a screen of its shape, take keys
# and play, show a game in a screenshot, and close cleanly on SIGTERM with the game stored.
set -uo pipefail
velbrin=$1 kltool=$2 entry=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x_session.sh" # wait_for
for program in sway swaymsg grim wtype setpriv; do
  command -v "$program" > /dev/null || {
    echo "SKIP: $program is missing (tools/install-deps.sh installs it)"
    exit 77
  }
done

dir=$(mktemp -d)
chmod 755 "$dir"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2> /dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT
fail() {
  echo "wayland: $*"
  for log in sway.log err; do [ -s "$dir/$log" ] && { echo "--- $log"; tail -20 "$dir/$log"; }; done
  exit 1
}

# As root (the CI), everything in the session runs as the unprivileged user nobody.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  "${as_user[@]}" test -x "$velbrin" || {
    echo "SKIP: the user nobody cannot run $velbrin (a build tree it cannot read)"
    exit 77
  }
fi
run="$dir/run" home="$dir/home"
mkdir -m 700 "$run" "$home"
[ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$run" "$home"
# Only what the session needs, none of the caller's display: the game must find Wayland alone.
# The game's window draws through Mesa's software GL here, whose worker threads (one per core)
# race among themselves as the program ends, unseen by the sanitizers' builds of our code but
# reported by ThreadSanitizer every run; LP_NUM_THREADS=0 draws without them.
session_env=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$run" LP_NUM_THREADS=0
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}")

cat > "$dir/sway.conf" << 'EOF'
output HEADLESS-1 mode 360x720
default_border none
EOF
chmod 644 "$dir/sway.conf"
"${as_user[@]}" "${session_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$dir/sway.conf" > "$dir/sway.log" 2>&1 &
pids+=($!)
ipc() { compgen -G "$run/sway-ipc.*.sock" | head -1; }
sway_msg() { "${as_user[@]}" env SWAYSOCK="$(ipc)" swaymsg "$@"; }
wait_for 60 "sway to answer on its socket" sway_msg -t get_version || fail "sway did not start"
display=$(cd "$run" && compgen -G 'wayland-[0-9]*' | grep -v lock | head -1)
[ -n "$display" ] || fail "sway made no Wayland socket"
# What runs in the background is started as it stands (no function, no subshell), so that $!
# is the program itself, which setpriv and env become.
session=("${as_user[@]}" "${session_env[@]}" WAYLAND_DISPLAY="$display")
in_session() { "${session[@]}" "$@"; }

"${session[@]}" SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy "$velbrin" --config-dir "$home/config" \
  --data-dir "$home/data" > "$dir/out" 2> "$dir/err" &
game=$!
pids+=($game)
app_id=$(basename "$entry" .desktop)
window_up() { sway_msg -t get_tree | grep -q "\"app_id\": \"$app_id\""; }
for _ in $(seq 200); do
  kill -0 "$game" 2> /dev/null || fail "velbrin ended before its window opened"
  window_up && break
  sleep 0.05
done
window_up || fail "no window with the app id $app_id (the menu entry's id): $(sway_msg -t get_tree | grep app_id)"

# Keys through a virtual keyboard: start an easy game, pick the cursor's atom and send it two
# cells right, and look while the last sleep keeps the keyboard (its leaving pauses the game).
"${session[@]}" wtype -s 1500 -k Return -s 1500 -k Return -k Right -k Right -k Return -s 4000 &
keys=$!
pids+=($keys)
sleep 5
shot="${VELBRIN_SHOTS_DIR:-$dir}/wayland-360x720.png"
in_session grim "$run/shot.png" || fail "grim could not take a screenshot"
in_session grim -t ppm "$run/shot.ppm" || fail "grim could not take a screenshot"
cp "$run/shot.png" "$shot"
wait "$keys" || fail "wtype could not type into the session"
# A 360 x 720 picture (the binary PPM's header), and a drawn one: many colours, not a blank.
[ "$(head -c 15 "$run/shot.ppm" | tr '\n' ' ')" = "P6 360 720 255 " ] || fail "the screenshot is not 360x720"
colours=$(tail -c $((360 * 720 * 3)) "$run/shot.ppm" | od -An -v -tx1 -w3 | sort -u | wc -l)
[ "$colours" -ge 64 ] || fail "the screenshot holds only $colours colours"
# Filled: the title bar and the soft keys are the output's first and last rows, where a
# picture letterboxed between borders would leave black.
row() { tail -c $((360 * 720 * 3)) "$run/shot.ppm" | head -c $((360 * 3 * ($1 + 1))) | tail -c $((360 * 3)) | od -An -v -tu1 | tr -s ' \n' '\n' | sort -nu | tail -1; }
[ "$(row 4)" -gt 40 ] && [ "$(row 700)" -gt 40 ] || fail "the picture does not reach the output's top and bottom rows (brightest $(row 4), $(row 700))"

kill -TERM "$game"
for _ in $(seq 300); do kill -0 "$game" 2> /dev/null || break; sleep 0.1; done
kill -0 "$game" 2> /dev/null && fail "velbrin was still running 30 s after SIGTERM"
wait "$game" || fail "velbrin did not close cleanly (status $?)"
grep -q "cannot" "$dir/err" && fail "velbrin said: $(cat "$dir/err")"
# The game in play was stored: the run state's screen is the playing or the paused one.
state=$("$kltool" reg --config-dir "$home/config" | sed -n 's/.*KL-unsaved#0 REG_BINARY 12 ........\(..\).*/\1/p')
[ "$state" = "10" ] || [ "$state" = "20" ] || fail "the stored screen is '$state', not a game in play"
echo "wayland: app id $app_id, a 360x720 screen filled, a game played by keys and stored; screenshot $shot"
