#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two users and a folder they share, where anybody may write and each may
# remove only their own files (mode 1777, as a class folder or /tmp): a
# lock the other user takes on the folder keeps nobody's program from
# starting, and a working copy one user leaves there makes the other's
# start say whose copy is in the way. The users are made for the test and
# removed after it; without root or useradd the test is skipped.
source "$(dirname "$0")/lib.sh"
skip() {
  echo "SKIP: $*"
  exit 77
}
[ "$(id -u)" = 0 ] || skip "making test users needs root"
command -v useradd >/dev/null && command -v userdel >/dev/null && command -v setpriv >/dev/null ||
  skip "useradd, userdel or setpriv is missing"

USER_A="shizi-test-$$-a"
USER_B="shizi-test-$$-b"
MADE_USERS=()
HOLDER_PID=""
# A user is removed only once none of its processes is left.
remove_users() {
  local pid user
  for pid in $HOLDER_PID $APP_PID; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  APP_PID=""
  for user in "${MADE_USERS[@]}"; do userdel "$user" >/dev/null 2>&1 || echo "could not remove $user" >&2; done
}
trap 'remove_users; cleanup' EXIT

for user in "$USER_A" "$USER_B"; do
  useradd --system --no-create-home --user-group --shell /usr/sbin/nologin "$user" 2>/dev/null ||
    skip "useradd cannot make a user here"
  MADE_USERS+=("$user")
  mkdir -m 700 "$WORK/home-$user" "$WORK/run-$user"
  chown "$user:$user" "$WORK/home-$user" "$WORK/run-$user"
done
chmod 755 "$WORK"
SHARED="$WORK/shared"
mkdir -m 1777 "$SHARED"
install -m 644 "$DATA_DIR/sz1.sys" "$SHARED/sz1.sys"

# as USER COMMAND...: COMMAND as that user, in the shared folder, with an
# environment of its own; exec, so that the process keeps its id.
as() {
  local user=$1
  shift
  cd "$SHARED" && exec setpriv --reuid="$user" --regid="$user" --clear-groups \
    env -i PATH="$PATH" HOME="$WORK/home-$user" XDG_RUNTIME_DIR="$WORK/run-$user" \
    LANG=C.UTF-8 DISPLAY="${DISPLAY:-}" SDL_AUDIODRIVER=dummy "$@"
}
(as "$USER_A" test -x "$BIN_DIR/shizi") || skip "the test users cannot reach $BIN_DIR/shizi"

# start_as USER: the program as that user, its error stream in
# $WORK/USER.err; sets APP_PID.
start_as() {
  (as "$1" "$BIN_DIR/shizi" 2>"$WORK/$1.err") &
  APP_PID=$!
}

start_x

# The other user holds a lock on the shared folder, which anybody who may
# read a folder can take.
(as "$USER_B" bash -c 'exec 9<.; flock -x 9; exec sleep infinity') &
HOLDER_PID=$!
deadline=$((SECONDS + PATIENCE))
while flock -n "$SHARED" true; do
  [ $SECONDS -lt $deadline ] || fail "the other user's lock was not taken"
  sleep 0.05
done

start_as "$USER_A"
main=$(wait_for_window 800 600) ||
  fail "another user's lock on the folder kept the program from starting: $(cat "$WORK/$USER_A.err")"
# Escape leaves the working copy, as a program that was killed would.
press_until_exit "$main" Escape
wait_for_exit
[ "$(stat -c %U "$SHARED/sz2.sys")" = "$USER_A" ] || fail "no working copy of the first user's left"

# The other user cannot replace that copy in this folder, and is told why.
start_as "$USER_B"
box=$(wait_for_error_box) || fail "no error box for a working copy of another user's"
errors="$WORK/$USER_B.err"
grep -qF "“$SHARED”" "$errors" || fail "the box does not name the folder: $(cat "$errors")"
grep -qF "属于另一个用户（$USER_A）" "$errors" ||
  fail "the box does not say whose copy is in the way: $(cat "$errors")"
press_until_exit "$box" Return
wait_for_exit
[ "$EXIT_STATUS" = 255 ] || fail "status $EXIT_STATUS, expected 255"
[ "$(stat -c %U "$SHARED/sz2.sys")" = "$USER_A" ] || fail "the first user's copy was touched"
echo "ok"
