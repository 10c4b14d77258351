#!/usr/bin/env bash
# The window row of make compare: resident memory, threads and CPU of the game idle on its title
# under a private Xvfb, beside a Debian peer game. Usage: window_compare.sh VELBRIN [SECONDS]
set -euo pipefail
velbrin=$1
seconds=${2:-10}
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it to the descriptor.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"

# Prints "rss_kb threads cpu_percent" of a command run for a while on that display.
measure() {
  DISPLAY=$display HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data "$@" >"$work/run.log" 2>&1 &
  local pid=$!
  sleep 4
  if ! kill -0 "$pid" 2>/dev/null; then echo "compare: $1 did not stay up: $(tail -n1 "$work/run.log")" >&2; echo "0 0 0"; return; fi
  local t0 t1 hz
  hz=$(getconf CLK_TCK)
  t0=$(awk '{print $14+$15}' "/proc/$pid/stat")
  sleep "$seconds"
  t1=$(awk '{print $14+$15}' "/proc/$pid/stat")
  local rss threads
  rss=$(awk '/VmRSS/{print $2}' "/proc/$pid/status")
  threads=$(ls "/proc/$pid/task" | wc -l)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$rss $threads $(awk -v a="$t0" -v b="$t1" -v s="$seconds" -v hz="$hz" 'BEGIN{printf "%.2f", (b-a)*100/hz/s}')"
}

read -r our_rss our_threads our_cpu < <(SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} measure "$velbrin" --zoom 3)
peer=/usr/games/five-or-more
if [ -x "$peer" ]; then
  read -r peer_rss peer_threads peer_cpu < <(GSK_RENDERER=cairo measure "$peer")
else
  peer_rss=0 peer_threads=0 peer_cpu=0
  echo "compare: $peer is not installed (make compare brings it)" >&2
fi
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{ if (b > 0) printf "%.2f", a/b; else printf "  -  " }'; }
printf "| %-44s | %14s | %14s | %6s | %-12s |\n" "resident memory, idle title (five-or-more)" "$((our_rss / 1024)) MB" \
  "$((peer_rss / 1024)) MB" "$(ratio "$our_rss" "$peer_rss")" "<= 25 MB"
printf "| %-44s | %14s | %14s | %6s | %-12s |\n" "threads, idle title" "$our_threads" "$peer_threads" \
  "$(ratio "$our_threads" "$peer_threads")" "<= 4"
printf "| %-44s | %14s | %14s | %6s | %-12s |\n" "CPU, idle title at zoom 3, music on" "$our_cpu %" "$peer_cpu %" \
  "$(ratio "$our_cpu" "$peer_cpu")" "<= 2 %"
