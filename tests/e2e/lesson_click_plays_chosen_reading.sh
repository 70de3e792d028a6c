#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A lesson of 25 characters made by shizi-lesson, one of them in a reading
# other than its first: the program working in the lesson's folder plays,
# for a click on each character, the recording of the reading the lesson
# teaches. 长 is taught as zhǎng, which the lesson's voice file names, while
# the bank keys 长 under cháng.
source "$(dirname "$0")/lib.sh"
PROBE=${PROBE:?}
BANK="$BIN_DIR/OroSound.dat"
TEXT=长人大小天上下山水火日月木口目手足羊马鸟花草星云雨
"$BIN_DIR/shizi-lesson" make --out "$WORK/lesson" --reading 长=zhǎng "$TEXT" ||
  fail "shizi-lesson make failed"
[ "$("$BIN_DIR/shizi-store" dump "$WORK/lesson/sz1.sys" | sed -n 2p | cut -f2)" = zhǎng ] ||
  fail "the lesson does not teach 长 as zhǎng"
grep -q "^长"$'\t'"zhang3" "$WORK/lesson/voices.txt" || fail "the lesson's voice file does not read 长 as zhang3"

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
    heard=("$c")
    [ "$c" = 长 ] && heard=(--recording zhang3)
    click "$main" $((82 + 60 * k)) 430
    wait_until 60 "$PROBE" "$WORK/capture.raw" "$BANK" "${heard[@]}" ||
      fail "a click on $c did not play the recording of its reading (${heard[*]})"
  done
  click "$main" 172 497  # next page
done
press_until_exit "$main" Escape
wait_for_exit
echo "ok"
