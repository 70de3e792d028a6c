#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A click on a character label plays exactly that character's recording:
# the audio device's output, captured by SDL's disk driver, holds its
# samples.
source "$(dirname "$0")/lib.sh"
PROBE=${PROBE:?}
start_x
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/capture.raw"
start_app with-data
main=$(wait_for_window 800 600 30) || fail "main window never shown"
first=$("$BIN_DIR/shizi-store" dump "$WORK/sz1.sys" | sed -n 2p | cut -f1)
# Let the start-up sound (7.26 s, from the device's first sample) end first,
# so the recording reaches the device unmixed: 88,200 bytes a second.
deadline=$((SECONDS + 30))
until [ "$(stat -c %s "$WORK/capture.raw" 2>/dev/null || echo 0)" -gt 680000 ]; do
  [ $SECONDS -lt $deadline ] || fail "the audio device took no samples"
  sleep 0.1
done
click "$main" 82 430   # character label 1
deadline=$((SECONDS + 20))
until "$PROBE" "$WORK/capture.raw" "$BIN_DIR/OroSound.dat" "$first" >/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "the recording of $first was not played"
  sleep 0.1
done
xdotool key Escape
wait_for_exit
echo "ok"
