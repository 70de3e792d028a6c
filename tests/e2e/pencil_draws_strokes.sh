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

click "$main" 100 250  # the pencil
wait_until "$PATIENCE" differs_from "$WORK/three.png" || fail "the pencil drew nothing"
# Every new picture of the grid until it shows the character as before.
frames=1
cp "$WORK/now.png" "$WORK/frame-1.png"
deadline=$((SECONDS + PATIENCE))
until is_again "$WORK/three.png"; do
  [ $SECONDS -lt $deadline ] || fail "the drawing never ended"
  if ! same "$WORK/now.png" "$WORK/frame-$frames.png"; then
    frames=$((frames + 1))
    cp "$WORK/now.png" "$WORK/frame-$frames.png"
    [ -n "$shots" ] && [ $frames -le 12 ] && screenshot "$shots/drawing-$frames.png"
  fi
done
[ $frames -ge 3 ] || fail "only $frames pictures of the drawing"
echo "the drawing showed $frames different pictures"

click "$main" 100 250
wait_until "$PATIENCE" differs_from "$WORK/three.png" || fail "a second click drew nothing"
click "$main" 262 430  # character label 4, while it draws
wait_until "$PATIENCE" is_again "$WORK/four.png" || fail "the character clicked while drawing never showed"
[ -n "$shots" ] && cp "$WORK"/frame-*.png "$shots/" && screenshot "$shots/after-character-click.png"

press_until_exit "$main" Escape
wait_for_exit
echo "ok"
