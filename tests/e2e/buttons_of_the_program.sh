#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The four buttons in the real program: play reads the page (the third
# character's recording reaches the audio device), save writes the page
# shown, and open saved shows it again in the next run, which saving it
# once more proves.
source "$(dirname "$0")/lib.sh"
PROBE=${PROBE:?}
start_x
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/capture.raw" SDL_DISKAUDIODELAY=4

start_app with-data
third=$("$BIN_DIR/shizi-store" dump "$WORK/sz1.sys" | sed -n 4p | cut -f1)
wait_until 60 "$PROBE" "$WORK/capture.raw" startup || fail "the start-up sound was not played to its end"
main=$(wait_for_window 800 600) || fail "main window never shown"
click "$main" 516 536  # play
wait_until 60 "$PROBE" "$WORK/capture.raw" "$BIN_DIR/OroSound.dat" "$third" ||
  fail "play did not read the page's third character, $third"
click "$main" 634 538  # stop

click "$main" 172 497  # next page
click "$main" 172 497  # next page: records 11 to 15
click "$main" 600 184  # save
wait_until 20 test "$(saved)" = 11 || fail "save wrote '$(saved)', not the first record of page 3"
click "$main" 472 56   # the exit sign
wait_for_exit

start_app
main=$(wait_for_window 800 600) || fail "main window never shown in the second run"
click "$main" 696 184  # open saved
click "$main" 172 497  # next page: records 16 to 20
click "$main" 600 184  # save
wait_until 20 test "$(saved)" = 16 || fail "after open saved and next page, save wrote '$(saved)'"
click "$main" 472 56
wait_for_exit
echo "ok"
