#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Only the main window has a taskbar button: the information window and the
# fatal error box ask the window manager to keep them out of the taskbar.
source "$(dirname "$0")/lib.sh"
start_x

# skips_taskbar WINDOW: true when the window asks to stay out of the taskbar.
skips_taskbar() { xprop -id "$1" _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR'; }

start_app with-data
main=$(wait_for_window 800 600 "$PATIENCE") || fail "main window never shown"
skips_taskbar "$main" && fail "the main window keeps out of the taskbar"
click "$main" 325 58  # the help sign
info=$(wait_for_window 577 367 "$PATIENCE") || fail "information window never shown"
skips_taskbar "$info" || fail "the information window gets a taskbar button"
press_until_exit "$info" Escape  # closes it, then the main window
wait_for_exit

rm -f "$WORK/sz1.sys"
start_app
deadline=$((SECONDS + PATIENCE))
box=""
until [ -n "$box" ]; do
  [ $SECONDS -lt $deadline ] || fail "no error box"
  box=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^错误$' 2>/dev/null | head -n1 || true)
  sleep 0.05
done
skips_taskbar "$box" || fail "the fatal error box gets a taskbar button"
press_until_exit "$box" Return
wait_for_exit
echo "ok"
