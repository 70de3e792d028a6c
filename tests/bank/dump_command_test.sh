#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# shizi-bank dump: exit statuses and output on real files.
# usage: dump_command_test.sh SHIZI_BANK
bank=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf '\000\000\000\000' > "$dir/empty.dat"
out=$("$bank" dump "$dir/empty.dat"); rc=$?
[ "$rc" -eq 0 ] && [ "$out" = "ok" ] || fail "four zero bytes: rc=$rc out=$out"

printf '\001\000' > "$dir/short.dat"
out=$("$bank" dump "$dir/short.dat"); rc=$?
[ "$rc" -eq 0 ] && [ "$out" = "damaged" ] || fail "damaged file: rc=$rc out=$out"

"$bank" dump "$dir/absent.dat" >/dev/null 2>&1; rc=$?
[ "$rc" -eq 1 ] || fail "missing file: rc=$rc"

"$bank" dump >/dev/null 2>&1; rc=$?
[ "$rc" -eq 2 ] || fail "no file: rc=$rc"
"$bank" frobnicate x >/dev/null 2>&1; rc=$?
[ "$rc" -eq 2 ] || fail "unknown command: rc=$rc"
echo "dump command: ok"
