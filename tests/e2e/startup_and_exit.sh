#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The splash window comes first; the main window (800 by 600, centred,
# frameless) appears only once it has gone, and the exit label ends the
# program with status 0 and no working copy left.
source "$(dirname "$0")/lib.sh"
start_x
start_app with-data

seen_splash=0
deadline=$((SECONDS + PATIENCE))
main=""
while [ $SECONDS -lt $deadline ] && [ -z "$main" ]; do
  windows=$(visible_windows)
  splash_now=$(awk '$2==521 && $3==319' <<<"$windows")
  main_now=$(awk '$2==800 && $3==600 {print $1}' <<<"$windows")
  [ -n "$splash_now" ] && seen_splash=1
  if [ -n "$main_now" ]; then
    [ -z "$splash_now" ] || fail "main window shown while the splash window is still up"
    main=$main_now
  fi
  app_running || fail "program ended early"
  sleep 0.02
done
[ -n "$main" ] || fail "main window never shown"
[ $seen_splash = 1 ] || fail "no splash window before the main window"

read -r _ w h x y < <(visible_windows | awk -v id="$main" '$1==id')
[ "$x" = $(((SCREEN_W - 800) / 2)) ] && [ "$y" = $(((SCREEN_H - 600) / 2)) ] ||
  fail "main window not centred: at $x,$y"
# Motif hints: flags, functions, decorations, ...; the decorations flag set
# with no decorations means no frame.
read -r flags _ decorations _ < <(xprop -id "$main" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
(( (flags & 2) && decorations == 0 )) || fail "main window asks for a frame"
[ -f "$WORK/sz2.sys" ] || fail "no working copy while running"
[ -n "${SHOT:-}" ] && screenshot "$SHOT"

click "$main" 472 56
wait_for_exit
status=$EXIT_STATUS
[ "$status" = 0 ] || fail "exit label: status $status"
[ ! -e "$WORK/sz2.sys" ] || fail "working copy left after the exit label"
echo "ok"
