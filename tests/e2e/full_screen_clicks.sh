#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program started full screen on screens of three sizes: its window
# covers the screen, the bands beside the scene are not black, and a click
# at the scaled centre of each control does what it does at scale 1. Under
# the window manager WINDOW_MANAGER names, if any.
source "$(dirname "$0")/lib.sh"
PROBE=${PROBE:?}
region_is() { [ "$(scene_region "$2" "$3" "$4" "$5")" = "$1" ]; }
region_is_not() { ! region_is "$@"; }

for screen in 1366x768 1920x1080 3840x2160; do
  SCREEN_W=${screen%x*} SCREEN_H=${screen#*x}
  echo "-- $screen"
  start_x
  start_window_manager
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/capture-$screen.raw" SDL_DISKAUDIODELAY=4
  rm -f "$WORK/saved-page.txt"
  start_app with-data --fullscreen
  main=$(wait_for_main_window "$SCREEN_W" "$SCREEN_H") || fail "$screen: no window covering the screen"
  read -r _ _ _ x y < <(visible_windows | awk -v id="$main" '$1==id')
  [ "$x" = 0 ] && [ "$y" = 0 ] || fail "$screen: window at $x,$y"
  scene_fit "$SCREEN_W" "$SCREEN_H"
  wait_until 60 "$PROBE" "$SDL_DISKAUDIOFILE" startup || fail "$screen: no start-up sound"

  # No band is black: the middle of each band shows the picture's edge.
  screenshot "$WORK/shot.png"
  for point in "$((LEFT / 2)) $((SCREEN_H / 4))" "$((SCREEN_W - LEFT / 2 - 1)) $((SCREEN_H * 3 / 4))"; do
    ! black_at "$WORK/shot.png" ${point% *} ${point#* } || fail "$screen: black at $point"
  done

  fourth=$("$BIN_DIR/shizi-store" dump "$WORK/sz1.sys" | sed -n 5p | cut -f1)
  scene_click "$main" 262 430  # the fourth character label
  wait_until 60 "$PROBE" "$SDL_DISKAUDIOFILE" "$BIN_DIR/OroSound.dat" "$fourth" ||
    fail "$screen: the fourth character, $fourth, was not read"
  third=$("$BIN_DIR/shizi-store" dump "$WORK/sz1.sys" | sed -n 4p | cut -f1)
  scene_click "$main" 516 536  # play
  wait_until 60 "$PROBE" "$SDL_DISKAUDIOFILE" "$BIN_DIR/OroSound.dat" "$third" ||
    fail "$screen: play did not read the page"
  scene_click "$main" 634 538  # stop
  app_running || fail "$screen: stop ended the program"

  # The pencil redraws the grid's character: the grid changes.
  shown=$(scene_region 170 200 127 112)
  scene_click "$main" 100 253  # the pencil
  wait_until 30 region_is_not "$shown" 170 200 127 112 || fail "$screen: the pencil drew nothing"

  scene_click "$main" 172 497  # next page
  scene_click "$main" 172 497  # next page: records 11 to 15
  scene_click "$main" 600 184  # save
  wait_until 20 saved_is 11 || fail "$screen: save wrote '$(saved)', not 11"
  scene_click "$main" 286 496  # previous page: the first page again
  scene_click "$main" 600 184  # save
  wait_until 20 saved_is 1 || fail "$screen: after the previous page sign, save wrote '$(saved)'"
  scene_click "$main" 172 497  # next page: 6 to 10
  scene_click "$main" 696 184  # open saved: 1 to 5
  scene_click "$main" 600 184  # save
  wait_until 20 saved_is 1 || fail "$screen: open saved did not show the saved page"

  # Help opens the information window over the scene, which Escape closes.
  under=$(scene_region 600 330 40 30)
  scene_click "$main" 325 58
  wait_until 30 region_is_not "$under" 600 330 40 30 || fail "$screen: help showed nothing"
  xdotool key Escape
  wait_until 30 region_is "$under" 600 330 40 30 ||
    fail "$screen: Escape did not close the information window"
  scene_click "$main" 472 56  # the exit sign
  wait_for_exit
  [ "$EXIT_STATUS" = 0 ] || fail "$screen: exit status $EXIT_STATUS"
  [ ! -e "$WORK/sz2.sys" ] || fail "$screen: working copy left after the exit sign"
  kill "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
done
echo "ok"
