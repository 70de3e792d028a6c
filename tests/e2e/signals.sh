#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SIGTERM, SIGINT and SIGHUP end the program at once wherever it stands:
# during the splash, while it speaks, with the information window open.
# It is ended by the signal itself, and sz1.sys is as it was.
source "$(dirname "$0")/lib.sh"
start_x

at_splash() { wait_for_window 521 319 >/dev/null || fail "no splash window"; }
speaking() {
  local main
  main=$(wait_for_window 800 600) || fail "main window never shown"
  click "$main" 82 430
}
information_open() {
  local main
  main=$(wait_for_window 800 600) || fail "main window never shown"
  click "$main" 325 58
  wait_for_window 577 367 >/dev/null || fail "no information window"
}

for moment in at_splash speaking information_open; do
  for signal in TERM INT HUP; do
    rm -f "$WORK"/sz1.sys "$WORK"/sz2.sys
    start_app with-data
    before=$(sha256sum <"$WORK/sz1.sys")
    "$moment"
    kill -s "$signal" "$APP_PID"
    wait_for_exit
    expected=$((128 + $(kill -l "$signal")))
    [ "$EXIT_STATUS" = "$expected" ] || fail "SIG$signal $moment: status $EXIT_STATUS, expected $expected"
    [ "$(sha256sum <"$WORK/sz1.sys")" = "$before" ] || fail "SIG$signal $moment: sz1.sys changed"
    echo "ok: SIG$signal $moment"
  done
done
echo "ok"
