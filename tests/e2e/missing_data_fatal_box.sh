#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without sz1.sys the fatal error box "错误" appears; Enter ends the program
# with status 255 (-1) and the main window is never shown.
source "$(dirname "$0")/lib.sh"
start_x
start_app
deadline=$((SECONDS + PATIENCE))
box=""
while [ $SECONDS -lt $deadline ] && [ -z "$box" ]; do
  visible_windows | awk '$2==800 && $3==600' | grep -q . && fail "main window shown without data"
  box=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^错误$' 2>/dev/null | head -n1 || true)
  app_running || fail "program ended without the error box"
  sleep 0.05
done
[ -n "$box" ] || fail "no error box"
[ -n "${SHOT:-}" ] && screenshot "$SHOT"
press_until_exit "$box" Return
wait_for_exit
status=$EXIT_STATUS
[ "$status" = 255 ] || fail "status $status, expected 255"
echo "ok"
