# SPDX-License-Identifier: GPL-3.0-or-later
# Shared steps of the tests that drive the real program in a real X server.
# Each test gets its own Xvfb, working folder and program process.
set -euo pipefail

BIN_DIR=${BIN_DIR:?}
DATA_DIR=${DATA_DIR:?}
SCREEN_W=1280
SCREEN_H=1024
# How long any one wait below may take before the test fails. Every wait
# ends as soon as what it waits for has happened, so this only bounds a
# fault, and is generous for a machine that other work keeps busy.
PATIENCE=60
WORK=$(mktemp -d)
XVFB_PID=""
APP_PID=""

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

start_x() {
  # -noreset: a server resets when its last client leaves, and a program
  # started in that moment cannot connect; tests start many in a row.
  start_x_server Xvfb -screen 0 ${SCREEN_W}x${SCREEN_H}x24 -nolisten tcp -noreset
}

# start_x_server SERVER [OPTION...]: that X server on a display of its own
# choosing, which DISPLAY names once it takes clients.
start_x_server() {
  local fifo="$WORK/displayfd"
  rm -f "$fifo"
  mkfifo "$fifo"
  "$@" -displayfd 3 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local n
  read -r -t "$PATIENCE" n <"$fifo" || fail "$1 did not start"
  export DISPLAY=":$n"
}

# start_window_manager: the window manager WINDOW_MANAGER names (none when
# empty) on the X server, once it has taken charge of the screen. A test
# that asks for one that is not installed is skipped (status 77).
start_window_manager() {
  [ -n "${WINDOW_MANAGER:-}" ] || return 0
  command -v "$WINDOW_MANAGER" >/dev/null || { echo "skipped: $WINDOW_MANAGER is not installed"; exit 77; }
  "$WINDOW_MANAGER" >/dev/null 2>&1 &
  local deadline=$((SECONDS + PATIENCE))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    [ $SECONDS -lt $deadline ] || fail "$WINDOW_MANAGER did not start"
    sleep 0.1
  done
}

# start_app [with-data] [OPTION...]: the program in $WORK, silent audio
# unless the test sets SDL_AUDIODRIVER itself.
start_app() {
  [ "${1:-}" = with-data ] && { cp "$DATA_DIR/sz1.sys" "$WORK/sz1.sys"; shift; }
  (cd "$WORK" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec "$BIN_DIR/shizi" "$@") &
  APP_PID=$!
}

# Prints "ID W H X Y" for every visible window of the program, one a line.
visible_windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    # A window may go between the search and this look at it.
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
    eval "$geometry"
    echo "$id $WIDTH $HEIGHT $X $Y"
  done
}

# wait_until SECONDS COMMAND...: true once COMMAND succeeds, false when it
# has not within SECONDS or the program has ended.
wait_until() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] && app_running || return 1
    sleep 0.1
  done
}

# wait_sparingly COMMAND...: as wait_until, with a slower poll, for a
# command as costly as the played probe, which reads the whole bank and
# capture each time.
wait_sparingly() {
  local deadline=$((SECONDS + PATIENCE))
  until "$@"; do
    [ $SECONDS -lt $deadline ] && app_running || return 1
    sleep 0.3
  done
}

# wait_for_window W H [SECONDS]: prints the id of a visible window of that size.
wait_for_window() {
  local w=$1 h=$2 deadline=$((SECONDS + ${3:-$PATIENCE}))
  while [ $SECONDS -lt $deadline ]; do
    local line
    line=$(visible_windows | awk -v w="$w" -v h="$h" '$2==w && $3==h {print $1; exit}')
    [ -n "$line" ] && { echo "$line"; return 0; }
    app_running || return 1
    sleep 0.02
  done
  return 1
}

# wait_for_main_window W H: as wait_for_window, for the window with a
# taskbar button: in full screen the splash covers the screen too.
wait_for_main_window() {
  local w=$1 h=$2 deadline=$((SECONDS + PATIENCE)) id state
  while [ $SECONDS -lt $deadline ]; do
    for id in $(visible_windows | awk -v w="$w" -v h="$h" '$2==w && $3==h {print $1}'); do
      state=$(xprop -id "$id" _NET_WM_STATE 2>/dev/null) || continue
      [[ $state == *SKIP_TASKBAR* ]] && continue
      # A window manager takes the state away from the splash as it goes.
      xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && { echo "$id"; return 0; }
    done
    app_running || return 1
    sleep 0.05
  done
  return 1
}

# wait_for_error_box: prints the id of the program's fatal error box.
wait_for_error_box() {
  local deadline=$((SECONDS + PATIENCE)) box
  while [ $SECONDS -lt $deadline ]; do
    box=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^错误$' 2>/dev/null | head -n1 || true)
    [ -n "$box" ] && { echo "$box"; return 0; }
    app_running || return 1
    sleep 0.05
  done
  return 1
}

# True while the program runs; an ended program that is not yet waited for
# is a zombie, which kill -0 would still find. The status is read once: a
# program that ends between two looks at it has ended.
app_running() {
  local state
  state=$(grep '^State:' "/proc/$APP_PID/status" 2>/dev/null) || return 1
  [[ ! $state =~ ^State:[[:space:]]*Z ]]
}

# wait_for_exit [SECONDS]: sets EXIT_STATUS to the program's exit status.
# (Not in a subshell: only this shell can wait for its child.)
wait_for_exit() {
  local deadline=$((SECONDS + ${1:-$PATIENCE}))
  while app_running; do
    [ $SECONDS -lt $deadline ] || fail "the program did not end"
    sleep 0.05
  done
  EXIT_STATUS=0
  wait "$APP_PID" || EXIT_STATUS=$?
  APP_PID=""
}

# press_until_exit WINDOW KEY: presses KEY in the window until the program
# has ended; a window may take a moment to take the keyboard after it is
# mapped.
press_until_exit() {
  local deadline=$((SECONDS + PATIENCE))
  while app_running && [ $SECONDS -lt $deadline ]; do
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool key "$2"
    sleep 0.3
  done
}

# click WINDOW X Y: left click at a point of the window's client area.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# clicks_at_once WINDOW X Y [X Y]...: left clicks at the points in turn, in
# one run of xdotool, so that on a busy machine they still come as quickly
# one after another as a hand makes them.
clicks_at_once() {
  local window=$1 chain=()
  shift
  while [ $# -ge 2 ]; do
    chain+=(mousemove --window "$window" "$1" "$2" click 1)
    shift 2
  done
  xdotool "${chain[@]}"
}

# scene_fit W H: sets SCALE, LEFT and TOP, where the 800 by 600 scene stands
# on a full screen of W by H: as large as fits, centred on whole pixels.
scene_fit() {
  read -r SCALE LEFT TOP < <(awk -v w="$1" -v h="$2" 'BEGIN {
    s = w / 800; if (h / 600 < s) s = h / 600
    printf "%.6f %d %d\n", s, int((w - 800 * s) / 2), int((h - 600 * s) / 2) }')
}

# scene_click WINDOW X Y: left click where the scene point X,Y shows.
scene_click() {
  click "$1" "$(awk -v l="$LEFT" -v s="$SCALE" -v x="$2" 'BEGIN {print int(l + x * s)}')" \
    "$(awk -v t="$TOP" -v s="$SCALE" -v y="$3" 'BEGIN {print int(t + y * s)}')"
}

# scene_region X Y W H: a checksum of what the screen shows of that part of
# the scene now.
scene_region() {
  local shot="$WORK/region.png"
  screenshot "$shot"
  convert "$shot" -crop "$(awk -v s="$SCALE" -v l="$LEFT" -v t="$TOP" -v x="$1" -v y="$2" -v w="$3" -v h="$4" \
    'BEGIN {printf "%dx%d+%d+%d", w * s, h * s, l + x * s, t + y * s}')" -format '%#' info:
}

screenshot() { import -window root "$1" 2>/dev/null || true; }
# black_at PICTURE X Y: whether that pixel of the picture is black.
black_at() {
  local colour
  colour=$(convert "$1" -format "%[pixel:p{$2,$3}]" info:)
  [ "$colour" = "black" ] || [ "$colour" = "srgb(0,0,0)" ]
}

# The page the program saved last (the record it starts at), and whether
# it is the one given.
saved() { sed -n 2p "$WORK/saved-page.txt" 2>/dev/null; }
saved_is() { [ "$(saved)" = "$1" ]; }
