#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# In a lesson folder whose voice file reads 长 as zhǎng, a click on 长 plays
# the bank's recording of zhang3, not that of cháng, under which the bank
# keys it.
source "$(dirname "$0")/lib.sh"
PROBE=${PROBE:?}
CURRICULUM=${CURRICULUM:?}
start_x
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/capture.raw" SDL_DISKAUDIODELAY=4
bank="$BIN_DIR/OroSound.dat"
# A lesson of five characters, 长 first, in the curriculum's records.
{ grep -P '^长\t' "$CURRICULUM"; grep -P '^(大|小|上|下)\t' "$CURRICULUM"; } >"$WORK/lesson.tsv"
"$BIN_DIR/shizi-store" create-characters "$WORK/sz1.sys" <"$WORK/lesson.tsv" >/dev/null ||
  fail "cannot make the lesson"
printf '长\tzhang3\tzhǎng\n' >"$WORK/voices.txt"
start_app
wait_until 60 "$PROBE" "$WORK/capture.raw" startup || fail "the start-up sound was not played to its end"
main=$(wait_for_window 800 600) || fail "main window never shown"
click "$main" 82 430   # character label 1: 长
wait_until 60 "$PROBE" "$WORK/capture.raw" "$bank" --recording zhang3 ||
  fail "the recording of zhang3 was not played"
# The lesson's reading replaced the bank's; it was not played besides.
! "$PROBE" "$WORK/capture.raw" "$bank" --recording chang2 >/dev/null || fail "cháng was played too"
press_until_exit "$main" Escape
wait_for_exit
echo "ok"
