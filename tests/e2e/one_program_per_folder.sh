#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One program per working folder: a second start in a folder where the
# program runs brings the running window to the front and ends at once,
# writing nothing; a start in another folder runs beside it; a crashed
# program blocks no later start.
source "$(dirname "$0")/lib.sh"
start_x
mkdir "$WORK/a" "$WORK/b"
cp "$DATA_DIR/sz1.sys" "$WORK/a/"
cp "$DATA_DIR/sz1.sys" "$WORK/b/"

# start_in FOLDER: the program in that folder; sets APP_PID.
start_in() {
  (cd "$1" && SDL_AUDIODRIVER=dummy exec "$BIN_DIR/shizi") &
  APP_PID=$!
}
# The top-level window under the middle of the screen, where every main
# window of the program lies.
window_on_top() {
  xdotool mousemove $((SCREEN_W / 2)) $((SCREEN_H / 2)) >/dev/null
  xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p'
}
# folder_state FOLDER: names, sizes and change times of what is in it.
folder_state() { (cd "$1" && stat -c '%n %s %Y.%y %i' -- * 2>/dev/null | sort); }

start_in "$WORK/a"
first_pid=$APP_PID
first=$(wait_for_window 800 600 60) || fail "the first program showed no main window"

# Another folder: a program of its own, its window over the first one.
start_in "$WORK/b"
other_pid=$APP_PID
other=$(wait_for_window 800 600 60) || fail "a start in another folder was kept from running"
[ "$(window_on_top)" = "$other" ] || fail "the newer window is not on top"

# A second start in the first folder.
before=$(folder_state "$WORK/a")
start_in "$WORK/a"
wait_for_exit 60
[ "$EXIT_STATUS" = 0 ] || fail "the second start ended with status $EXIT_STATUS"
deadline=$((SECONDS + PATIENCE))
until [ "$(window_on_top)" = "$first" ]; do
  [ $SECONDS -lt $deadline ] || fail "the running window was not brought to the front"
  sleep 0.05
done
[ "$(folder_state "$WORK/a")" = "$before" ] || fail "the second start changed the folder"
kill -0 "$first_pid" || fail "the first program ended"

# The first program still works: a click looks its character up in the
# working copy, which would end in the fatal error box had it been lost.
APP_PID=$first_pid
click "$first" 82 430
wait_for_window 800 600 5 >/dev/null || fail "the first program ended after a click"

# A crash frees the folder.
kill -KILL "$first_pid"
wait "$first_pid" 2>/dev/null || true
start_in "$WORK/a"
again=$(wait_for_window 800 600 60) || fail "no start after a crash"
press_until_exit "$again" Escape
[ ! -e /proc/$APP_PID ] || wait_for_exit
APP_PID=$other_pid
press_until_exit "$other" Escape
wait_for_exit
echo "ok"
