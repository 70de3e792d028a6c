#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program ends when it is asked to (SIGTERM), also while it plays sound.
source "$(dirname "$0")/lib.sh"
start_x
start_app with-data
wait_for_window 800 600 >/dev/null || fail "main window never shown"
kill -TERM "$APP_PID"
wait_for_exit
[ "$EXIT_STATUS" != 0 ] || fail "ended with status 0 on SIGTERM"
echo "ok"
