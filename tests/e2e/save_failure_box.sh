#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A save that fails, one row each: a box titled "提示" says why (its text
# also goes to the error stream, where this test reads it), the page saved
# before stays, and the program goes on until Escape. The rows of a full
# disk and a read-only folder run the program in a memory file system of
# its own mount namespace, which needs root.
source "$(dirname "$0")/lib.sh"
start_x

notice_box() { xdotool search --all --onlyvisible --pid "$APP_PID" --name '^提示$' 2>/dev/null | head -n1; }
no_notice_box() { [ -z "$(notice_box)" ]; }
saved() { cat "/proc/$APP_PID/cwd/saved-page.txt" 2>/dev/null; }

# run_row ROW BREAK CAUSE KEPT: saves the second page, runs BREAK, saves the
# third, and checks the box and what it leaves.
run_row() {
  local row=$1 break_folder=$2 cause=$3 kept=$4 main box earlier folder expected
  main=$(wait_for_window 800 600) || fail "$row: main window never shown: $(cat "$WORK/err")"
  folder=$(readlink "/proc/$APP_PID/cwd")
  click "$main" 172 497  # next page
  click "$main" 600 184  # save
  wait_until "$PATIENCE" test "$(saved | sed -n 2p)" = 6 || fail "$row: the first save wrote nothing"
  earlier=$(saved)
  eval "$break_folder"
  click "$main" 172 497
  click "$main" 600 184
  wait_until "$PATIENCE" notice_box || fail "$row: no box after the failed save"
  box=$(notice_box)
  expected="这一页没能保存在文件夹“$folder”中：$cause。"
  [ "$kept" = kept ] && expected+="原来保存的那一页还在。"
  grep -qxF "$expected" "$WORK/err" || fail "$row: the box does not say \"$expected\": $(cat "$WORK/err")"
  if [ "$kept" = kept ]; then
    [ "$(saved)" = "$earlier" ] || fail "$row: the page saved before changed"
  fi
  local deadline=$((SECONDS + PATIENCE))
  until no_notice_box; do
    [ $SECONDS -lt $deadline ] || fail "$row: the box does not close"
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Return
    sleep 0.3
  done
  app_running || fail "$row: the program ended with the box"
  visible_windows | awk '$2==800 && $3==600' | grep -q . || fail "$row: the main window is gone"
  press_until_exit "$main" Escape
  wait_for_exit
  [ "$EXIT_STATUS" = 0 ] || fail "$row: status $EXIT_STATUS"
  echo "ok: $row"
}

# The program in its own folder on a small memory file system that only its
# mount namespace sees; the test reaches it through /proc/PID/cwd.
start_app_on_own_disk() {
  mkdir -p "$WORK/own"
  unshare -m --propagation private sh -c \
    'mount -t tmpfs -o size=8m shizi-test "$1" && cp "$2" "$1/sz1.sys" && cd "$1" &&
     SDL_AUDIODRIVER=dummy exec "$3"' sh "$WORK/own" "$DATA_DIR/sz1.sys" "$BIN_DIR/shizi" 2>"$WORK/err" &
  APP_PID=$!
}

rm -rf "$WORK/saved-page.txt"
start_app with-data 2>"$WORK/err"
run_row "a folder named saved-page.txt" 'rm "$WORK/saved-page.txt"; mkdir "$WORK/saved-page.txt"' \
  "那里已有一个名为 saved-page.txt 的文件夹" gone

if [ "$(id -u)" != 0 ] || ! command -v unshare nsenter >/dev/null; then
  echo "skip: a full disk, a read-only folder (they need root, unshare and nsenter)"
  echo "ok"
  exit 0
fi

start_app_on_own_disk
run_row "a full disk" 'cat /dev/zero >"/proc/$APP_PID/cwd/filler" 2>/dev/null || true' "磁盘已满" kept

start_app_on_own_disk
run_row "a read-only folder" 'nsenter -t "$APP_PID" -m mount -o remount,ro "$WORK/own"' \
  "这个文件夹不允许写入" kept
echo "ok"
