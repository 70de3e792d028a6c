#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A click on the painted pencil draws the grid's character stroke by
# stroke and ends with the grid as it was; a character click while it
# draws shows the new character. Screenshots of the drawing are kept in
# $E2E_SHOTS when that is set, for a person to look at.
source "$(dirname "$0")/lib.sh"
start_x
start_app with-data
main=$(wait_for_window 800 600) || fail "main window never shown"
read -r _ _ _ wx wy < <(visible_windows | awk '$2==800 && $3==600')
shots=${E2E_SHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots"

# The writing grid (the display label's rectangle) as a picture file.
grid() { import -window root -crop "127x112+$((wx + 170))+$((wy + 200))" +repage "$1" 2>/dev/null; }
same() { compare -metric AE "$1" "$2" null: >/dev/null 2>&1; }
# settled FILE [DIFFERENT_FROM]: the grid twice alike (and unlike the other).
settled() {
  grid "$WORK/a.png" && grid "$1" && same "$WORK/a.png" "$1" && { [ -z "${2:-}" ] || ! same "$1" "$2"; }
}
differs_from() { grid "$WORK/now.png" && ! same "$WORK/now.png" "$1"; }
is_again() { grid "$WORK/now.png" && same "$WORK/now.png" "$1"; }

grid "$WORK/empty.png" || fail "no screenshot"
click "$main" 262 430  # character label 4
wait_until "$PATIENCE" settled "$WORK/four.png" "$WORK/empty.png" || fail "the fourth character never showed"
click "$main" 202 430  # character label 3
wait_until "$PATIENCE" settled "$WORK/three.png" "$WORK/four.png" || fail "the third character never showed"

# Every picture of the grid until it shows the character as before, kept
# when it is new. A busy machine may look at the grid only between some of
# the strokes: the pencil is clicked again after each drawing, until three
# different pictures of the drawing have been seen.
frames=0
is_new_frame() {
  local i
  for ((i = 1; i <= frames; i++)); do same "$WORK/now.png" "$WORK/frame-$i.png" && return 1; done
  return 0
}
keep_if_new() {
  is_new_frame || return 0
  frames=$((frames + 1))
  cp "$WORK/now.png" "$WORK/frame-$frames.png"
  [ -n "$shots" ] && [ $frames -le 12 ] && screenshot "$shots/drawing-$frames.png"
  return 0
}
deadline=$((SECONDS + PATIENCE))
drawings=0
while [ $frames -lt 3 ]; do
  [ $SECONDS -lt $deadline ] || fail "only $frames pictures of the drawing in $drawings drawings"
  click "$main" 100 250  # the pencil
  drawings=$((drawings + 1))
  # A drawing may also be over before the first look: then the next one.
  wait_until 10 differs_from "$WORK/three.png" || continue
  keep_if_new
  drawing_deadline=$((SECONDS + PATIENCE))
  until is_again "$WORK/three.png"; do
    [ $SECONDS -lt $drawing_deadline ] || fail "the drawing never ended"
    keep_if_new
  done
done
echo "the drawing showed $frames different pictures in $drawings drawings"

click "$main" 100 250
wait_until "$PATIENCE" differs_from "$WORK/three.png" || fail "a second click drew nothing"
click "$main" 262 430  # character label 4, while it draws
wait_until "$PATIENCE" is_again "$WORK/four.png" || fail "the character clicked while drawing never showed"
[ -n "$shots" ] && cp "$WORK"/frame-*.png "$shots/" && screenshot "$shots/after-character-click.png"

press_until_exit "$main" Escape
wait_for_exit
echo "ok"
