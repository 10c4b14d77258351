# A private X display for the window tests, sourced by them. Every wait asks (a round trip to the
# display, a property the window manager sets) instead of sleeping for a guessed time, is bounded,
# and says what it waited for when it gives up: a loaded machine makes things slow, never wrong.
#
#   x_session_require Xvfb xprop ...   exit 77 (skipped) naming what is missing
#   x_session_start DIR [WxHxD]        a private Xvfb, DISPLAY exported once the display answers
#   x_session_window_manager           matchbox, started once the display answers, retried once
#   x_session_stop                     ends what was started (call it from the test's EXIT trap)
#   wait_for SECONDS WHAT COMMAND...   COMMAND until it succeeds; false after SECONDS, saying WHAT

X_SESSION_PIDS=()
X_SESSION_DIR=""

wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" > /dev/null 2>&1; do
    if ((SECONDS >= deadline)); then
      echo "gave up after ${seconds} s waiting for ${what}" >&2
      return 1
    fi
    sleep 0.05
  done
}

x_session_require() {
  local program
  for program in "$@"; do
    command -v "$program" > /dev/null || {
      echo "SKIP: $program is missing (tools/install-deps.sh installs it)"
      exit 77
    }
  done
}

x_session_start() {
  X_SESSION_DIR=$1
  local geometry=${2:-1024x768x24}
  mkdir -p "$X_SESSION_DIR"
  # Xvfb picks a free display number and writes it to the descriptor it is given. -noreset: an
  # X server starts itself anew whenever its last client leaves, and refuses whoever connects
  # meanwhile; between two short-lived clients (xdpyinfo, then the game) a loaded machine
  # caught it in that window one connection in a hundred.
  exec {x_session_fd}> "$X_SESSION_DIR/display"
  Xvfb -displayfd "$x_session_fd" -noreset -screen 0 "$geometry" -nolisten tcp > "$X_SESSION_DIR/xvfb.log" 2>&1 &
  X_SESSION_PIDS+=($!)
  exec {x_session_fd}>&-
  wait_for 60 "Xvfb to announce its display number" test -s "$X_SESSION_DIR/display" || {
    cat "$X_SESSION_DIR/xvfb.log" >&2
    return 1
  }
  export DISPLAY=":$(head -1 "$X_SESSION_DIR/display")"
  # The number is written as the server starts listening; a client is sure of it only once a
  # request has come back.
  wait_for 60 "display $DISPLAY to answer a request" xdpyinfo -display "$DISPLAY" || {
    cat "$X_SESSION_DIR/xvfb.log" >&2
    return 1
  }
}

x_session_wm_is_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -c 'window id' > /dev/null; }
x_session_wm_up_or_gone() { x_session_wm_is_up || ! kill -0 "$1" 2> /dev/null; }

x_session_window_manager() {
  local try
  for try in 1 2; do
    matchbox-window-manager -use_titlebar no > "$X_SESSION_DIR/wm.log" 2>&1 &
    local wm=$!
    X_SESSION_PIDS+=($wm)
    # Up, or gone: a manager that could not connect ends at once and is started again.
    wait_for 30 "the window manager to take display $DISPLAY" x_session_wm_up_or_gone "$wm"
    x_session_wm_is_up && return 0
    kill "$wm" 2> /dev/null
    echo "the window manager did not start (try $try):" >&2
    cat "$X_SESSION_DIR/wm.log" >&2
  done
  return 1
}

x_session_stop() {
  local pid
  for pid in "${X_SESSION_PIDS[@]}"; do kill "$pid" 2> /dev/null; done
  for pid in "${X_SESSION_PIDS[@]}"; do wait "$pid" 2> /dev/null; done
  X_SESSION_PIDS=()
}

# x_session_wait_window PID ERRFILE: waits until the game PID shows a window titled Velbrin and
# sets $window to it; false if the game ended first or after 60 s. Giving up, it says what the
# display and the game were doing: the game's own messages, the windows on the display, and
# where each of the game's threads stood.
x_session_window_shown() { window=$(xdotool search --onlyvisible --name '^Velbrin$' 2> /dev/null | head -1) && [ -n "$window" ]; }
x_session_wait_window() {
  local pid=$1 err=$2 deadline=$((SECONDS + 60))
  window=""
  until x_session_window_shown; do
    if ! kill -0 "$pid" 2> /dev/null; then
      echo "velbrin ended before its window showed:" >&2
      cat "$err" >&2
      return 1
    fi
    if ((SECONDS >= deadline)); then
      echo "gave up after 60 s waiting for the Velbrin window on display $DISPLAY" >&2
      x_session_explain "$pid" "$err"
      return 1
    fi
    sleep 0.05
  done
}
x_session_explain() {
  local pid=$1 err=$2
  echo "--- the game's messages:" >&2
  cat "$err" >&2
  echo "--- the windows on the display:" >&2
  xwininfo -root -tree 2>&1 | head -40 >&2
  echo "--- the game's state: $(tr '\0' ' ' < "/proc/$pid/cmdline" 2> /dev/null)" >&2
  grep -E '^(State|Threads)' "/proc/$pid/status" >&2 2> /dev/null
  if command -v gdb > /dev/null; then
    timeout 60 gdb -p "$pid" -batch -ex 'thread apply all bt 12' 2>&1 | grep -E '^(Thread|#)' | head -80 >&2
  fi
  [ -n "$X_SESSION_DIR" ] && { echo "--- Xvfb:" >&2; tail -20 "$X_SESSION_DIR/xvfb.log" >&2; }
}
