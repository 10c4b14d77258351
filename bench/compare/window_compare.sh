#!/usr/bin/env bash
# The window rows of make compare: resident memory, threads and CPU of the game idle on its title
# under a private Xvfb, beside a Debian peer game measured the same way.
# Usage: window_compare.sh VELBRIN [SECONDS] [ROUNDS]
# Each game is started ROUNDS times (at least 2) on the same display, the two in turn, which of
# them goes first alternating from round to round. The first start of each on the fresh display
# may fill caches the later ones find: it is shown as information, and the rows give the median
# of the later, warm starts. The CPU figure includes the X server's time
# during the span, the drawing a game asks of it. A row that misses its goal is marked and the
# script ends non-zero.
# The game is measured from 4 s after its start for SECONDS (at most 15: the title gives way to
# the high scores 20 s after it opens), at zoom 3, its sound written by SDL's disk driver in real
# time. Around that span the row checks what it measured: the window is 528 x 660 (zoom 3), its
# picture animates before the span and is still the title after it, and the music written during
# the span is a real signal of the span's length. COMPARE_DISPLAY=:N runs the Xvfb on display N
# instead of a free one (for machines whose displays are handed out).
set -euo pipefail
velbrin=$1
seconds=${2:-14}
rounds=${3:-4}
settle=4
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 5 ] || [ "$seconds" -gt 15 ]; then
  echo "compare: the window is measured for 5 to 15 seconds (the title lasts 20 s), not '$seconds'" >&2
  exit 2
fi
if ! [[ $rounds =~ ^[0-9]+$ ]] || [ "$rounds" -lt 2 ] || [ "$rounds" -gt 9 ]; then
  echo "compare: the games are started 2 to 9 times each, not '$rounds'" >&2
  exit 2
fi
for program in Xvfb xdpyinfo ffmpeg xwininfo od; do
  command -v "$program" > /dev/null || { echo "compare: $program is missing (run make deps)" >&2; exit 1; }
done
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  # Waited for, so that the display is free again when the script ends.
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/../../tests/support/x_session.sh"
if [ -n "${COMPARE_DISPLAY:-}" ]; then
  [ -e "/tmp/.X${COMPARE_DISPLAY#:}-lock" ] && { echo "compare: display $COMPARE_DISPLAY is in use" >&2; exit 1; }
  Xvfb "$COMPARE_DISPLAY" -noreset -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  display=$COMPARE_DISPLAY
  wait_for 60 "display $display to answer a request" xdpyinfo -display "$display" || {
    echo "compare: Xvfb did not start: $(tail -n1 "$work/xvfb.log")" >&2
    exit 1
  }
else
  # A display of our own, used once it answers a request.
  x_session_start "$work/x" 1280x1024x24 || { echo "compare: Xvfb did not start" >&2; exit 1; }
  xvfb_pid=${X_SESSION_PIDS[0]}
  display=$DISPLAY
fi

# CPU time of every thread of a process so far, in nanoseconds (the scheduler's own count, far
# finer than the clock ticks of /proc/PID/stat).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{s += $1} END {printf "%d", s}'; }
now_ns() { date +%s%N; }
sleep_until() { local left=$(($1 - $(now_ns))); [ "$left" -gt 0 ] && sleep "$(awk -v n="$left" 'BEGIN{printf "%.3f", n/1e9}')"; return 0; }

# The game's window: "W H X Y", from xwininfo.
window_geometry() {
  DISPLAY=$display xwininfo -name Velbrin 2> /dev/null | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{if (w) print w, h, x, y}'
}
# FRAMES frames of the window at 10 a second, one checksum a line.
grab_checksums() {
  local w=$1 h=$2 x=$3 y=$4 frames=$5
  ffmpeg -loglevel error -f x11grab -draw_mouse 0 -framerate 10 -video_size "${w}x${h}" -i "$display+$x,$y" -frames:v "$frames" \
    -f framemd5 - 2> /dev/null | awk -F, '!/^#/{print $NF}'
}
grab_raw() {
  local w=$1 h=$2 x=$3 y=$4
  ffmpeg -loglevel error -f x11grab -draw_mouse 0 -video_size "${w}x${h}" -i "$display+$x,$y" -frames:v 1 -f rawvideo -pix_fmt rgb24 \
    -y "$5" 2> /dev/null
}

# What the span measured of the game, checked; prints nothing when all holds, else one line.
check_title_before() {
  local geometry w h x y distinct colours
  geometry=$(window_geometry)
  [ -n "$geometry" ] || { echo "no window named Velbrin"; return; }
  read -r w h x y <<< "$geometry"
  [ "$w" = 528 ] && [ "$h" = 660 ] || { echo "the window is ${w}x${h}, not 528x660 (zoom 3)"; return; }
  distinct=$(grab_checksums "$w" "$h" "$x" "$y" 5 | sort -u | wc -l)
  [ "$distinct" -ge 2 ] || { echo "the title did not animate (5 grabs in 0.5 s, $distinct picture)"; return; }
  grab_raw "$w" "$h" "$x" "$y" "$work/before.rgb"
  colours=$(od -An -v -tx1 -w3 "$work/before.rgb" | sort -u | wc -l)
  [ "$colours" -ge 64 ] || echo "the window shows $colours colours: no picture"
}
check_title_after() {
  local w h x y differing total
  read -r w h x y <<< "$(window_geometry)"
  grab_raw "$w" "$h" "$x" "$y" "$work/after.rgb"
  [ -s "$work/after.rgb" ] || { echo "the window could not be grabbed after the span"; return; }
  # The same screen, its emblem turned: a few per cent of the bytes differ at most.
  differing=$(cmp -l "$work/before.rgb" "$work/after.rgb" 2> /dev/null | wc -l)
  total=$(stat -c %s "$work/before.rgb")
  [ "$((differing * 100))" -le "$((total * 5))" ] ||
    echo "the window no longer shows the title after the span ($differing of $total bytes changed)"
}
# 22050 Hz mono 16-bit: the bytes written during the span, of the span's length, not silence.
check_music() {
  local from=$1 to=$2 elapsed_ns=$3 expected peak
  expected=$(awk -v n="$elapsed_ns" 'BEGIN{printf "%d", n / 1e9 * 22050 * 2}')
  [ "$((to - from))" -ge "$((expected * 3 / 4))" ] && [ "$((to - from))" -le "$((expected * 5 / 4))" ] ||
    { echo "the sound written during the span is $((to - from)) bytes, not about $expected: not playing in real time"; return; }
  peak=$(od -An -v -td2 -j "$from" -N "$((to - from))" "$work/sound.raw" |
    awk '{for (i = 1; i <= NF; ++i) {v = $i < 0 ? -$i : $i; if (v > m) m = v}} END{printf "%d", m}')
  [ "$peak" -ge 1000 ] || echo "the sound written during the span peaks at $peak: no music"
}

# Prints "rss_kb threads cpu_percent" of a command run on that display, the CPU its own and the
# X server's over the span; for the game (role "ours") the checks above run around the span, and
# a failed one stops the row.
measure() {
  local role=$1
  shift
  local start pid problem="" size0=0 size1=0
  start=$(now_ns)
  DISPLAY=$display HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data "$@" > "$work/run.log" 2>&1 &
  pid=$!
  sleep_until $((start + (settle - 2) * 1000000000))
  [ "$role" = ours ] && problem=$(check_title_before)
  sleep_until $((start + settle * 1000000000))
  if ! kill -0 "$pid" 2> /dev/null; then
    echo "compare: $1 did not stay up: $(tail -n1 "$work/run.log")" >&2
    echo "0 0 0"
    return 1
  fi
  local c0 c1 x0 x1 t0 t1
  [ "$role" = ours ] && size0=$(stat -c %s "$work/sound.raw" 2> /dev/null || echo 0)
  c0=$(cpu_ns "$pid")
  x0=$(cpu_ns "$xvfb_pid")
  t0=$(now_ns)
  sleep "$seconds"
  c1=$(cpu_ns "$pid")
  x1=$(cpu_ns "$xvfb_pid")
  t1=$(now_ns)
  [ "$role" = ours ] && size1=$(stat -c %s "$work/sound.raw" 2> /dev/null || echo 0)
  local rss threads
  rss=$(awk '/VmRSS/{print $2}' "/proc/$pid/status")
  threads=$(ls "/proc/$pid/task" | wc -l)
  if [ "$role" = ours ] && [ -z "$problem" ]; then
    problem=$(check_title_after)
    [ -z "$problem" ] && problem=$(check_music "$size0" "$size1" $((t1 - t0)))
  fi
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  if [ -n "$problem" ]; then
    echo "compare: the idle title was not measured as it should be: $problem" >&2
    echo "0 0 0"
    return 1
  fi
  echo "$rss $threads $(awk -v c=$((c1 - c0 + x1 - x0)) -v t=$((t1 - t0)) 'BEGIN{printf "%.2f", c * 100 / t}')"
}

median() { tr ' ' '\n' | sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# row WHAT OURS PEER RATIO GOAL LIMIT VALUE: a line of the table, marked MISSED (and the script's
# status set) when VALUE is above LIMIT; LIMIT "-" for information.
status=0
row() {
  local goal=$5
  if [ "$6" != - ] && ! awk -v v="$7" -v l="$6" 'BEGIN{exit !(v <= l)}'; then
    goal="$goal MISSED"
    status=1
  fi
  printf "| %-76s | %14s | %14s | %6s | %-28s |\n" "$1" "$2" "$3" "$4" "$goal"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{ if (b > 0) printf "%.2f", a/b; else printf "-" }'; }

peer=/usr/games/five-or-more
[ -x "$peer" ] || { echo "compare: $peer is not installed (make compare brings it)" >&2; exit 1; }
declare -a our_rss our_threads our_cpu peer_rss peer_threads peer_cpu
measure_ours() {
  # SDL's disk driver writes the sound to a file as a sound card would play it: in real time.
  read -r our_rss[$1] our_threads[$1] our_cpu[$1] < <(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" \
    measure ours "$velbrin" --zoom 3 || true)
  [ "${our_cpu[$1]}" != 0 ] || status=1
}
measure_peer() {
  read -r peer_rss[$1] peer_threads[$1] peer_cpu[$1] < <(GSK_RENDERER=cairo measure peer "$peer" || true)
  [ "${peer_cpu[$1]}" != 0 ] || status=1
}
for ((r = 0; r < rounds; ++r)); do
  if ((r % 2 == 0)); then measure_ours "$r"; measure_peer "$r"; else measure_peer "$r"; measure_ours "$r"; fi
done
[ "$status" -eq 0 ] || { echo "compare: a game could not be measured" >&2; exit 1; }
warm() { local -n runs=$1; echo "${runs[@]:1}" | median; }
mb() { awk -v k="$1" 'BEGIN{printf "%.0f MB", k / 1024}'; }
rss=$(warm our_rss) prss=$(warm peer_rss)
threads=$(warm our_threads) pthreads=$(warm peer_threads)
cpu=$(warm our_cpu) pcpu=$(warm peer_cpu)
row "resident memory, first start on the fresh display" "$(mb "${our_rss[0]}")" "$(mb "${peer_rss[0]}")" "-" \
  "information" - 0
row "resident memory, idle title, median of $((rounds - 1)) warm starts (five-or-more)" "$(mb "$rss")" "$(mb "$prss")" \
  "$(ratio "$rss" "$prss")" "<= 25 MB" 25600 "$rss"
row "threads, idle title, median of $((rounds - 1)) warm starts" "$threads" "$pthreads" "$(ratio "$threads" "$pthreads")" \
  "<= 4" 4 "$threads"
row "CPU incl. the X server's, idle title at zoom 3, music on, ${seconds} s" "$cpu %" "$pcpu %" "-" "<= 2 %" 2 "$cpu"
exit $status
