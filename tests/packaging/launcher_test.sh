#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher's care of the user's working folder, in an installed tree
# whose program is a stand-in that writes down where it was started.
set -euo pipefail
LAUNCHER=${LAUNCHER:?}
PROGRAM_DIR=${PROGRAM_DIR:?}  # relative to the prefix
DATA_DIR=${DATA_DIR:?}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$WORK/prefix
mkdir -p "$prefix/bin" "$prefix/$PROGRAM_DIR" "$prefix/$DATA_DIR"
cp "$LAUNCHER" "$prefix/bin/shizi"
printf '#!/bin/sh\npwd > "$HOME/started-in"\n' > "$prefix/$PROGRAM_DIR/shizi"
chmod +x "$prefix/bin/shizi" "$prefix/$PROGRAM_DIR/shizi"
ship() { printf '%s' "$1" > "$prefix/$DATA_DIR/sz1.sys"; }

# launch [XDG_DATA_HOME]: the launcher as the desktop starts it, by name
# from the PATH, with a clean environment.
launch() {
  env -i HOME="$WORK/home" PATH="$prefix/bin:/usr/bin:/bin" ${1:+XDG_DATA_HOME="$1"} shizi
}
user=$WORK/home/.local/share/shizi
mkdir -p "$WORK/home"

# Each step: what is shipped, what the user does, what the folder then holds.
ship v1
launch
[ "$(cat "$WORK/home/started-in")" = "$user" ] || fail "not started in the working folder"
[ "$(cat "$user/sz1.sys")" = v1 ] || fail "first start: the shipped data was not put there"

ship v2
launch
[ "$(cat "$user/sz1.sys")" = v2 ] || fail "a new version: the launcher's own copy was not updated"
launch
[ "$(cat "$user/sz1.sys")" = v2 ] || fail "same version again: changed"

printf mine > "$user/sz1.sys"
ship v3
launch
[ "$(cat "$user/sz1.sys")" = mine ] || fail "the user's own lesson was replaced"

rm "$user/sz1.sys"
launch
[ "$(cat "$user/sz1.sys")" = v3 ] || fail "a deleted file was not put back"

# A copy the launcher put there in an older version is still known as its own.
ship v1
printf v1 > "$user/sz1.sys"
ship v4
launch
[ "$(cat "$user/sz1.sys")" = v4 ] || fail "an older shipped copy was not updated"

# A file the user put there before the launcher ever ran is theirs.
rm -rf "$user"
mkdir -p "$user"
printf theirs > "$user/sz1.sys"
launch
[ "$(cat "$user/sz1.sys")" = theirs ] || fail "a file from before the launcher was replaced"

# XDG_DATA_HOME is honoured when absolute, ignored otherwise.
launch "$WORK/xdg"
[ "$(cat "$WORK/home/started-in")" = "$WORK/xdg/shizi" ] || fail "XDG_DATA_HOME not honoured"
[ "$(cat "$WORK/xdg/shizi/sz1.sys")" = v4 ] || fail "no data in the XDG folder"
launch "relative/path"
[ "$(cat "$WORK/home/started-in")" = "$user" ] || fail "a relative XDG_DATA_HOME was used"

ls -A "$user" | grep -q '\.new\.' && fail "a temporary file was left behind"
echo ok
