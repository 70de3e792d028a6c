#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A lesson of 25 characters made by shizi-lesson, one of them in a reading
# other than its first: the program working in the lesson's folder plays,
# for a click on each character, the recording of the reading the lesson
# teaches. 长 is taught as zhǎng, whose recording the bank keys under 掌.
# It needs a bank that keys every character of the lexicon and the lesson's
# voice file; with a bank that lacks one of them it is skipped.
source "$(dirname "$0")/lib.sh"
PROBE=${PROBE:?}
BANK="$BIN_DIR/OroSound.dat"
TEXT=长人大小天上下山水火日月木口目手足羊马鸟花草星云雨
for c in 掌 $(echo "$TEXT" | grep -o .); do
  found=0
  "$PROBE" /dev/null "$BANK" "$c" 2>/dev/null || found=$?
  [ "$found" -eq 2 ] && { echo "the bank has no recording keyed $c: skipped"; exit 77; }
done

"$BIN_DIR/shizi-lesson" make --out "$WORK/lesson" --reading 长=zhǎng "$TEXT" ||
  fail "shizi-lesson make failed"
[ "$("$BIN_DIR/shizi-store" dump "$WORK/lesson/sz1.sys" | sed -n 2p | cut -f2)" = zhǎng ] ||
  fail "the lesson does not teach 长 as zhǎng"

start_x
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/capture.raw" SDL_DISKAUDIODELAY=4
(cd "$WORK/lesson" && exec "$BIN_DIR/shizi") &
APP_PID=$!
wait_until 60 "$PROBE" "$WORK/capture.raw" startup || fail "the start-up sound was not played to its end"
main=$(wait_for_window 800 600) || fail "main window never shown"
characters=($(echo "$TEXT" | grep -o .))
for page in 0 1 2 3 4; do
  for k in 0 1 2 3 4; do
    c=${characters[$((page * 5 + k))]}
    key=$c
    [ "$c" = 长 ] && key=掌
    click "$main" $((82 + 60 * k)) 430
    wait_until 60 "$PROBE" "$WORK/capture.raw" "$BANK" "$key" ||
      fail "a click on $c did not play the recording of its reading (keyed $key)"
  done
  click "$main" 172 497  # next page
done
press_until_exit "$main" Escape
wait_for_exit
echo "ok"
