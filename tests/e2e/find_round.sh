#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A listen-and-find round in the real program, heard through SDL's disk
# driver: the sign starts it, the character asked for is the one heard (told
# by matching the capture against the bank's recordings, so the test learns
# the round's random choice as a child does, by ear), a wrong click reads the
# character clicked and asks again, and a right click shows the details and
# turns an apple of the tree red. Screenshots are kept in $E2E_SHOTS when
# that is set, for a person to look at.
source "$(dirname "$0")/lib.sh"
PROBE=${PROBE:?}
start_x
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/capture.raw" SDL_DISKAUDIODELAY=4
start_app with-data
mapfile -t page < <("$BIN_DIR/shizi-store" dump "$WORK/sz1.sys" | sed -n 2,6p | cut -f1)
syllables=$("$BIN_DIR/shizi-store" dump "$WORK/sz1.sys" | sed -n 2,6p | cut -f2 | sort -u | wc -l)
[ "$syllables" -eq 5 ] || fail "the first page needs five different readings to be told apart"
LABEL_X=(82 144 202 262 324)
LABEL_Y=430
SIGN=(406 554)
shots=${E2E_SHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots"

# Everything heard since the start, in order. The output closes the device
# after a quiet spell, and the disk driver starts its file anew when it opens
# again: what the file held before is kept here when it shrinks. A spell is
# two seconds long and a look takes far less, so no sound goes unseen.
touch "$WORK/heard-before"
heard() {
  local size after now
  size=$(stat -c %s "$WORK/capture.raw" 2>/dev/null || echo 0)
  now=$("$PROBE" "$WORK/capture.raw" "$BIN_DIR/OroSound.dat" --heard "${page[@]}") || return 1
  after=$(stat -c %s "$WORK/capture.raw" 2>/dev/null || echo 0)
  # Started anew during the look: this look is not to be trusted, the last is.
  if [ "$after" -ge "$size" ]; then
    if [ "$size" -lt "$(cat "$WORK/size" 2>/dev/null || echo 0)" ]; then
      cat "$WORK/heard-now" >>"$WORK/heard-before"
    fi
    echo "$size" >"$WORK/size"
    [ -n "$now" ] && echo "$now" >"$WORK/heard-now" || : >"$WORK/heard-now"
  fi
  tr '\n' ' ' <"$WORK/heard-before" | cat - "$WORK/heard-now" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}
heard_matches() { [[ "$(heard)" =~ $1 ]]; }
# heard_new_prompt N: at least N words heard, the last two alike.
heard_new_prompt() { local -a w; read -r -a w <<<"$(heard)"; [ "${#w[@]}" -ge "$1" ] && [ "${w[-1]}" = "${w[-2]}" ]; }
heard_count() { local h; h=$(heard) && read -r -a words <<<"$h" && [ "${#words[@]}" -ge "$1" ]; }

wait_until 60 "$PROBE" "$WORK/capture.raw" startup || fail "the start-up sound was not played to its end"
main=$(wait_for_window 800 600) || fail "main window never shown"
read -r _ _ _ wx wy < <(visible_windows | awk '$2==800 && $3==600')
# Parts of the window as picture files: the pinyin label and the tree.
part() { import -window root -crop "$2+$((wx + $3))+$((wy + $4))" +repage "$1" 2>/dev/null; }
pinyin() { part "$1" 96x40 326 261; }
tree() { part "$1" 100x110 690 310; }
same() { compare -metric AE "$1" "$2" null: >/dev/null 2>&1; }
tree_unlike() { tree "$WORK/tree-now.png" && ! same "$WORK/tree-now.png" "$1"; }
tree_like() { tree "$WORK/tree-now.png" && same "$WORK/tree-now.png" "$1"; }
tree "$WORK/tree-before.png" || fail "no screenshot"

click "$main" "${SIGN[@]}"
wait_sparingly heard_count 2 || fail "no prompt was heard after a click on 找一找"
read -r -a words <<<"$(heard)"
target=${words[0]}
[ "${words[1]}" = "$target" ] || fail "the prompt is not one character twice: ${words[*]}"
echo "asked for $target"
wait_until "$PATIENCE" tree_unlike "$WORK/tree-before.png" || fail "no apples showed on the tree"
cp "$WORK/tree-now.png" "$WORK/tree-pale.png"
pinyin "$WORK/pinyin-prompt.png"
[ -n "$shots" ] && screenshot "$shots/find-prompt.png"

for k in 0 1 2 3 4; do [ "${page[k]}" = "$target" ] && t=$k; done
w=$(((t + 1) % 5))
wrong=${page[w]}
click "$main" "${LABEL_X[w]}" "$LABEL_Y"
# The prompt may have been said again after a quiet spell on a busy machine.
asked="^$target $target( $target $target)*"
wait_sparingly heard_matches "$asked $wrong $target $target" ||
  fail "a click on $wrong was not read and followed by the prompt again (heard: $(heard))"

click "$main" "${LABEL_X[t]}" "$LABEL_Y"
wait_sparingly heard_matches "$asked $wrong $target $target( $target $target)* $target( |\$)" ||
  fail "the character found was not read (heard: $(heard))"

# The details show from the end of the flash to the next prompt, about two
# seconds: a look that comes too late on a busy machine sees the apple red
# and the ear back, and tries again with the next character asked for.
# found_look TREE_BEFORE: 0 once an apple has changed with the details
# shown, 1 while nothing changed, 2 when the details were missed.
found_look() {
  part "$WORK/look.png" 474x160 326 261 || return 1
  convert "$WORK/look.png" -crop 96x40+0+0 +repage "$WORK/pinyin-now.png"
  convert "$WORK/look.png" -crop 100x110+364+49 +repage "$WORK/tree-now.png"
  same "$WORK/tree-now.png" "$1" && return 1
  same "$WORK/pinyin-now.png" "$WORK/pinyin-prompt.png" && return 2
  return 0
}
cp "$WORK/tree-pale.png" "$WORK/tree-last.png"
for attempt in 1 2 3 4 5; do
  deadline=$((SECONDS + PATIENCE))
  look=1
  while [ $look = 1 ] && [ $SECONDS -lt $deadline ]; do
    look=0
    found_look "$WORK/tree-last.png" || look=$?
  done
  [ $look = 0 ] && break
  [ $look = 2 ] || fail "no apple turned red after a find"
  [ $attempt -lt 5 ] || fail "a find never showed its details"
  echo "the details of $target were missed; again with the next character asked for"
  cp "$WORK/tree-now.png" "$WORK/tree-last.png"
  n=$(heard | wc -w)
  wait_sparingly heard_new_prompt $((n + 2)) || fail "no next prompt after a find"
  target=$(heard | awk '{print $NF}')
  for k in 0 1 2 3 4; do [ "${page[k]}" = "$target" ] && t=$k; done
  click "$main" "${LABEL_X[t]}" "$LABEL_Y"
done
[ -n "$shots" ] && screenshot "$shots/find-found.png"

# A second click on the sign ends the round: the apples go.
click "$main" "${SIGN[@]}"
wait_until "$PATIENCE" tree_like "$WORK/tree-before.png" || fail "the apples stayed after the round was left"
press_until_exit "$main" Escape
wait_for_exit
echo "ok"
