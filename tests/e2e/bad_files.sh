#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Damaged, foreign and odd files, one row each, through the real program:
# character data it cannot use ends in the fatal error box with its code and
# message (never a hang, never the main window, sz1.sys unchanged); a sound
# bank it cannot use, and character data of no or one record, leave the
# program up, its clicks silent or spoken, and no speaking task stuck; a
# stroke order file that is no file draws nothing and leaves the window
# answering.
source "$(dirname "$0")/lib.sh"
start_x
# The program runs from a folder of its own, so that each row can put its
# own sound bank beside it.
BUILT="$BIN_DIR"
mkdir "$WORK/bin"
cp "$BUILT/shizi" "$WORK/bin/shizi"
BIN_DIR="$WORK/bin"
FIELDS=a1,b1,c1,d1,e1,f1,g1,h1,i1,j1
ROW_TAB=$'山\tshān\t山水\t火山\t高山\t山羊\tshān shuǐ\thuǒ shān\tgāo shān\tshān yáng'

store() {  # store FIELDS ROWS...: a character data file in the working folder
  local fields=$1; shift
  { if [ $# -gt 0 ]; then printf '%s\n' "$@"; fi; } | "$BUILT/shizi-store" create "$WORK/sz1.sys" "$fields" ||
    fail "could not make a store"
}
flip_byte() {  # flip_byte FILE OFFSET
  local old
  old=$(od -An -tu1 -j "$2" -N1 "$1" | tr -d ' ')
  printf "$(printf '\\%03o' $(( old ^ 0xff )))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
reset_work() {
  chmod -R u+rwX "$WORK" 2>/dev/null || true
  rm -rf "$WORK"/sz1.sys "$WORK"/sz2.sys "$WORK"/err "$BIN_DIR/OroSound.dat" "$BIN_DIR/StrokeOrder.dat"
}

# A row that must end in the fatal error box.
expect_fatal() {
  local row=$1 code=$2 message=$3
  local before="" box="" deadline=$((SECONDS + PATIENCE))
  [ -e "$WORK/sz1.sys" ] && [ ! -p "$WORK/sz1.sys" ] && before=$(sha256sum <"$WORK/sz1.sys" 2>/dev/null || true)
  start_app 2>"$WORK/err"
  while [ -z "$box" ]; do
    [ $SECONDS -lt $deadline ] || fail "$row: no error box"
    visible_windows | awk '$2==800 && $3==600' | grep -q . && fail "$row: main window shown"
    box=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^错误$' 2>/dev/null | head -n1 || true)
    app_running || fail "$row: ended without the error box: $(cat "$WORK/err")"
    sleep 0.05
  done
  press_until_exit "$box" Return
  wait_for_exit
  [ "$EXIT_STATUS" = 255 ] || fail "$row: status $EXIT_STATUS, expected 255"
  if [ "$code" != 0 ]; then
    grep -qF "错误代码：$code" "$WORK/err" || fail "$row: no code $code in: $(cat "$WORK/err")"
  else
    grep -qF "错误代码" "$WORK/err" && fail "$row: a code where none belongs: $(cat "$WORK/err")"
  fi
  grep -qF "错误信息：$message" "$WORK/err" || fail "$row: message is not \"$message\": $(cat "$WORK/err")"
  if [ -n "$before" ]; then
    [ "$(sha256sum <"$WORK/sz1.sys")" = "$before" ] || fail "$row: sz1.sys changed"
  fi
  echo "ok: $row"
}

threads() { ls "/proc/$APP_PID/task" 2>/dev/null | wc -l; }
settled() { [ "$(threads)" -le "$1" ]; }
# A busy machine can run the clicks so slowly that a task is over before a
# look after them: the count is watched while they are made, and the most
# seen kept.
watch_threads() {
  local most=0 now
  while app_running; do
    now=$(threads)
    [ "$now" -gt "$most" ] && most=$now && echo "$most" >"$WORK/most-threads"
    sleep 0.02
  done
}
rose() { [ "$(cat "$WORK/most-threads" 2>/dev/null || echo 0)" -gt "$1" ]; }

# A row that must leave the program up: clicks on every character label and
# the large character start speaking tasks (each lives at least the 400 ms
# pause of a unit), every one of them must end, and Escape ends the program
# normally.
expect_up() {
  local row=$1 speaks=${2:-yes} main baseline k
  start_app 2>"$WORK/err"
  main=$(wait_for_window 800 600) || fail "$row: main window never shown: $(cat "$WORK/err")"
  baseline=$(threads)
  rm -f "$WORK/most-threads"
  watch_threads &
  local watcher=$!
  for round in 1 2 3; do
    for k in 0 1 2 3 4; do click "$main" $((82 + 60 * k)) 430; done
    click "$main" 233 256
  done
  # Last the first label, which has a character on every row's first page:
  # its tasks overlap long enough to be seen.
  for round in 1 2 3 4; do click "$main" 82 430; done
  if [ "$speaks" = yes ]; then
    wait_until "$PATIENCE" rose "$baseline" || fail "$row: the clicks started no speaking task"
  fi
  kill "$watcher" 2>/dev/null || true
  wait "$watcher" 2>/dev/null || true
  wait_until "$PATIENCE" settled "$baseline" ||
    fail "$row: $(( $(threads) - baseline )) speaking tasks still there"
  app_running || fail "$row: the program died"
  press_until_exit "$main" Escape
  wait_for_exit
  [ "$EXIT_STATUS" = 0 ] || fail "$row: status $EXIT_STATUS"
  echo "ok: $row"
}

# A row whose pencil finds nothing to draw: the click on it must leave the
# window answering, which Escape, handled after it, shows.
expect_pencil_answers() {
  local row=$1 main
  start_app 2>"$WORK/err"
  main=$(wait_for_window 800 600) || fail "$row: main window never shown: $(cat "$WORK/err")"
  click "$main" 262 430  # a character into the writing grid
  click "$main" 100 250  # the pencil
  press_until_exit "$main" Escape
  app_running && fail "$row: the window no longer answers after the pencil's click"
  wait_for_exit
  [ "$EXIT_STATUS" = 0 ] || fail "$row: status $EXIT_STATUS"
  echo "ok: $row"
}

NO_STORE="未指定当前数据库或者指定数据库未打开"
while IFS='|' read -r row prepare code message; do
  [ -z "$row" ] && continue
  reset_work
  if [[ $row == *unreadable* ]] && [ "$(id -u)" = 0 ]; then
    echo "skip: $row (root reads files without the right to)"; continue
  fi
  (cd "$WORK" && eval "$prepare")
  message=${message:-$NO_STORE}
  expect_fatal "$row" "$code" "${message//\$WORK/$WORK}"
done <<'ROWS'
sz1.sys missing|:|0|
sz1.sys of zero bytes|: >sz1.sys|0|
sz1.sys truncated|head -c 3000 "$DATA_DIR/sz1.sys" >sz1.sys|0|
sz1.sys with one byte flipped|cp "$DATA_DIR/sz1.sys" sz1.sys; flip_byte sz1.sys 5000|0|
a foreign file named sz1.sys|head -c 20000 "$BUILT/OroSound.dat" >sz1.sys|0|
a folder named sz1.sys|mkdir sz1.sys|0|
a FIFO named sz1.sys|mkfifo sz1.sys|0|
sz1.sys unreadable|cp "$DATA_DIR/sz1.sys" sz1.sys; chmod 000 sz1.sys|0|
sz1.sys without a1|store x1,b1,c1,d1,e1,f1,g1,h1,i1,j1 "$ROW_TAB"|0|指定字段不存在
sz1.sys with a1 an integer|store a1:int,b1,c1,d1,e1,f1,g1,h1,i1,j1 "7${ROW_TAB#山}"|5|数据或数组类型不匹配
a folder named sz2.sys|cp "$DATA_DIR/sz1.sys" sz1.sys; mkdir sz2.sys|0|无法在文件夹“$WORK”中建立工作副本 sz2.sys：那里已有一个名为 sz2.sys 的文件夹。
ROWS

while IFS='|' read -r row data speaks; do
  [ -z "$row" ] && continue
  reset_work
  (cd "$WORK" && eval "$data")
  cp "$BUILT/OroSound.dat" "$BIN_DIR/"
  expect_up "$row" "$speaks"
done <<'ROWS'
sz1.sys of no records|store $FIELDS|no
sz1.sys of one record|store $FIELDS "$ROW_TAB"|yes
ROWS

while IFS='|' read -r row prepare; do
  [ -z "$row" ] && continue
  reset_work
  cp "$DATA_DIR/sz1.sys" "$WORK/sz1.sys"
  (cd "$BIN_DIR" && eval "$prepare")
  expect_up "$row"
done <<'ROWS'
the sound bank missing|:
the sound bank empty|: >OroSound.dat
the sound bank truncated|head -c 3000000 "$BUILT/OroSound.dat" >OroSound.dat
the sound bank random|head -c 200000 /dev/urandom >OroSound.dat
the sound bank with bytes flipped|cp "$BUILT/OroSound.dat" .; for o in 2 90 700 5000 64000 900000; do flip_byte OroSound.dat $o; done
the sound bank a FIFO|mkfifo OroSound.dat
ROWS

while IFS='|' read -r row prepare; do
  [ -z "$row" ] && continue
  reset_work
  cp "$DATA_DIR/sz1.sys" "$WORK/sz1.sys"
  (cd "$BIN_DIR" && eval "$prepare")
  expect_pencil_answers "$row"
done <<'ROWS'
the stroke order file a FIFO|mkfifo StrokeOrder.dat
the stroke order file a folder|mkdir StrokeOrder.dat
the stroke order file a device|ln -s /dev/zero StrokeOrder.dat
ROWS
echo "ok"
