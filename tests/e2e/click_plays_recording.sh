#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A click on a character label plays exactly that character's recording:
# the audio device's output, captured by SDL's disk driver, holds its
# samples.
source "$(dirname "$0")/lib.sh"
PROBE=${PROBE:?}
start_x
# The disk driver takes a buffer every 4 ms instead of every 23 ms: the
# start-up sound the test waits out passes about six times as fast, while
# every sample still reaches the capture.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/capture.raw" SDL_DISKAUDIODELAY=4
start_app with-data
first=$("$BIN_DIR/shizi-store" dump "$WORK/sz1.sys" | sed -n 2p | cut -f1)
# The click must reach the device unmixed: the start-up sound, which begins
# only once the splash has gone, has to have played to its end first.
wait_until 60 "$PROBE" "$WORK/capture.raw" startup || fail "the start-up sound was not played to its end"
main=$(wait_for_window 800 600) || fail "main window never shown"
click "$main" 82 430   # character label 1
wait_until 60 "$PROBE" "$WORK/capture.raw" "$BIN_DIR/OroSound.dat" "$first" ||
  fail "the recording of $first was not played"
press_until_exit "$main" Escape
wait_for_exit
echo "ok"
