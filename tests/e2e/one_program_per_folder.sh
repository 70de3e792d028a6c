#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One program per working folder: a second start in a folder where the
# program runs brings the running window to the front and ends at once,
# writing nothing; a start in another folder runs beside it; a running
# program that does not answer is reported in the error box; a crashed
# program blocks no later start.
source "$(dirname "$0")/lib.sh"
start_x
mkdir "$WORK/a" "$WORK/b"
cp "$DATA_DIR/sz1.sys" "$WORK/a/"
cp "$DATA_DIR/sz1.sys" "$WORK/b/"

# start_in FOLDER [ERRORS]: the program in that folder, its error stream
# to the file ERRORS if given; sets APP_PID.
start_in() {
  (cd "$1" && SDL_AUDIODRIVER=dummy exec "$BIN_DIR/shizi" 2>"${2:-/dev/stderr}") &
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

# A frozen first program cannot be brought to the front: a second start
# waits a moment for its answer, then says so in the error box, naming the
# folder, and ends with status 255 when the box is closed.
trap 'kill -KILL "$first_pid" 2>/dev/null || true; cleanup' EXIT
kill -STOP "$first_pid"
start_in "$WORK/a" "$WORK/second.err"
box=$(wait_for_error_box) || fail "no error box for a program that does not answer"
grep -qF "“$WORK/a”" "$WORK/second.err" || fail "the box does not name the folder: $(cat "$WORK/second.err")"
grep -qF "没有回应" "$WORK/second.err" || fail "the box does not say why: $(cat "$WORK/second.err")"
press_until_exit "$box" Return
wait_for_exit
[ "$EXIT_STATUS" = 255 ] || fail "the unanswered start ended with status $EXIT_STATUS"
kill -CONT "$first_pid"
[ "$(folder_state "$WORK/a")" = "$before" ] || fail "the unanswered start changed the folder"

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
