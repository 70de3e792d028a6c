#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Full screen while the screen changes its resolution, as a desktop's
# display settings change it: the window covers the new screen, no band is
# black, the page shown stays, and a click at a control's new scaled centre
# does what it does. Xvfb keeps the one size it starts with, so the X
# server here is TigerVNC's, whose screen changes size through RandR.
source "$(dirname "$0")/lib.sh"

# No VNC port at all: only X clients of this machine.
start_x_server Xtigervnc -geometry 1920x1080 -depth 24 -rfbport -1 -SecurityTypes None \
  -nolisten tcp -noreset

start_app with-data --fullscreen
main=$(wait_for_main_window 1920 1080) || fail "no window covering the screen"
scene_fit 1920 1080
scene_click "$main" 172 497  # next page: records 6 to 10

# screen W H: the screen at W by H, the window over it and the scene fitted.
screen() {
  xrandr -s "$1x$2" >/dev/null || fail "the X server did not take $1x$2"
  main=$(wait_for_main_window "$1" "$2") || fail "$1x$2: the window did not cover the screen"
  read -r _ _ _ x y < <(visible_windows | awk -v id="$main" '$1==id')
  [ "$x" = 0 ] && [ "$y" = 0 ] || fail "$1x$2: window at $x,$y"
  scene_fit "$1" "$2"
  screenshot "$WORK/shot.png"
  ! black_at "$WORK/shot.png" $((LEFT / 2)) $(($2 / 2)) || fail "$1x$2: a black band"
}

screen 1360 768
scene_click "$main" 600 184  # save
wait_until 20 saved_is 6 || fail "1360x768: save wrote '$(saved)', not 6"
screen 1920 1200
scene_click "$main" 172 497  # next page: records 11 to 15
scene_click "$main" 600 184  # save
wait_until 20 saved_is 11 || fail "1920x1200: save wrote '$(saved)', not 11"
scene_click "$main" 472 56  # the exit sign
wait_for_exit
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
echo "ok"
