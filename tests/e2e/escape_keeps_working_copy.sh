#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Escape closes the main window and ends the program without the exit
# step: the working copy stays on disk.
source "$(dirname "$0")/lib.sh"
start_x
start_app with-data
main=$(wait_for_window 800 600) || fail "main window never shown"
press_until_exit "$main" Escape
wait_for_exit
status=$EXIT_STATUS
[ "$status" = 0 ] || fail "Escape: status $status"
[ -f "$WORK/sz2.sys" ] || fail "working copy removed by Escape"
echo "ok"
