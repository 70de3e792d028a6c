#!/usr/bin/env bash
# Escape closes the main window and ends the program without the exit
# step: the working copy stays on disk.
source "$(dirname "$0")/lib.sh"
start_x
start_app with-data
main=$(wait_for_window 800 600 30) || fail "main window never shown"
# The window may take a moment to take the keyboard after it is mapped.
deadline=$((SECONDS + 20))
while app_running && [ $SECONDS -lt $deadline ]; do
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key Escape
  sleep 0.3
done
wait_for_exit
status=$EXIT_STATUS
[ "$status" = 0 ] || fail "Escape: status $status"
[ -f "$WORK/sz2.sys" ] || fail "working copy removed by Escape"
echo "ok"
