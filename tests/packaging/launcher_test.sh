#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher on the PATH, in an installed tree with the real program,
# started as the desktop starts it, one row per state of the user's own
# folder: a usable folder is made private and gets the shipped data; a
# folder the program cannot or must not use ends in the error box, which
# says why, with nothing written. Rows that need a second user make one
# with useradd, and are skipped where this test cannot.
source "$(dirname "$0")/../e2e/lib.sh"
LAUNCHER=${LAUNCHER:?}
INSTALL_PROGRAM_DIR=${INSTALL_PROGRAM_DIR:?}  # relative to the prefix
INSTALL_DATA_DIR=${INSTALL_DATA_DIR:?}
start_x

# Others must reach the tree and their homes below $WORK.
chmod 0755 "$WORK"
prefix=$WORK/prefix
mkdir -p "$prefix/bin" "$prefix/$INSTALL_PROGRAM_DIR" "$prefix/$INSTALL_DATA_DIR"
install -m 0755 "$LAUNCHER" "$prefix/bin/shizi"
cp "$BIN_DIR/shizi" "$BIN_DIR/OroSound.dat" "$prefix/$INSTALL_PROGRAM_DIR/"
shipped=$prefix/$INSTALL_DATA_DIR/sz1.sys
cp "$DATA_DIR/sz1.sys" "$shipped"
chmod -R a+rX "$prefix"

# A second user, for the rows about other users: the member of a class
# group who shares a folder with the user, or the user that runs the
# program where root would be allowed anything.
other=""
remove_other() { [ -z "$other" ] || userdel "$other" 2>/dev/null || true; }
trap 'remove_other; cleanup' EXIT
# A test stopped from outside still removes its user.
trap 'exit 1' TERM INT
if [ "$(id -u)" = 0 ] && command -v useradd >/dev/null; then
  candidate=shizi-t$$
  if useradd --no-create-home --home-dir "$WORK/home-other" --shell /usr/sbin/nologin \
      --user-group "$candidate" 2>"$WORK/useradd.err"; then
    other=$candidate
    mkdir -p "$WORK/home-other"
    chown "$other:" "$WORK/home-other"
  else
    echo "note: useradd failed: $(cat "$WORK/useradd.err")"
  fi
fi
why_no_other="this test can make a second user only as root with useradd"

# launch AS HOME [XDG_DATA_HOME]: the launcher by name from the PATH, with a
# clean environment but for the locale of a desktop session (in the C
# locale the box's title reaches X in a form xdotool cannot find), as AS
# (me: the user running the test). With
# FILE_LIMIT set (KiB), a write past it fails with EFBIG, as on a full disk,
# instead of raising the signal.
launch() {
  local as=$1 home=$2 xdg=${3:-}
  local -a run=(env -i HOME="$home" DISPLAY="$DISPLAY" PATH="$prefix/bin:/usr/bin:/bin"
    LANG=C.UTF-8 SDL_AUDIODRIVER=dummy ${xdg:+XDG_DATA_HOME="$xdg"} shizi)
  [ -z "${FILE_LIMIT:-}" ] || run=(bash -c "trap '' XFSZ; ulimit -f $FILE_LIMIT; exec \"\$@\"" limit "${run[@]}")
  if [ "$as" = me ]; then
    "${run[@]}" 2>"$WORK/err" &
  else
    setpriv --reuid="$as" --regid="$as" --init-groups "${run[@]}" 2>"$WORK/err" &
  fi
  APP_PID=$!
}

expect_window() {
  local row=$1 main
  main=$(wait_for_window 800 600) || fail "$row: no main window: $(cat "$WORK/err")"
  press_until_exit "$main" Escape
  wait_for_exit
  [ "$EXIT_STATUS" = 0 ] || fail "$row: status $EXIT_STATUS"
}

expect_box() {
  local row=$1 message=$2 box="" deadline=$((SECONDS + PATIENCE))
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
  grep -qF "错误信息：$message" "$WORK/err" || fail "$row: message is not \"$message\": $(cat "$WORK/err")"
}

mode() { stat -c %a "$1"; }
# Files in FOLDER other than the data, its list and the working copy.
leftovers() { find "$1" -mindepth 1 ! -name sz1.sys ! -name sz2.sys ! -name .shipped-sz1.sha256 -printf '%f\n'; }

# --- A usable folder ----------------------------------------------------------
home=$WORK/home-first
mkdir -m 0755 "$home"
launch me "$home"
expect_window "first start"
folder=$home/.local/share/shizi
for made in "$home/.local" "$home/.local/share" "$folder"; do
  [ "$(mode "$made")" = 700 ] || fail "first start: $made made $(mode "$made"), not 700"
done
[ "$(mode "$home")" = 755 ] || fail "first start: the home's mode changed"
cmp -s "$folder/sz1.sys" "$shipped" || fail "first start: the shipped data was not put there"
[ "$(wc -l <"$folder/.shipped-sz1.sha256")" = 1 ] || fail "first start: not one checksum"
[ -z "$(leftovers "$folder")" ] || fail "first start: left $(leftovers "$folder")"
echo "ok: first start"

# XDG_DATA_HOME is honoured when absolute.
launch me "$home" "$WORK/xdg"
expect_window "XDG_DATA_HOME"
cmp -s "$WORK/xdg/shizi/sz1.sys" "$shipped" || fail "XDG_DATA_HOME: no data in $WORK/xdg/shizi"
echo "ok: XDG_DATA_HOME"

# --- Folders the program refuses: one row each --------------------------------
# Each row prepares $folder in a fresh home (as root when it runs as me) and
# names the user the program runs as; the message follows.
FILLED=0
while IFS='|' read -r row as prepare message; do
  [ -z "$row" ] && continue
  if [ "$as" = other ] || [[ $prepare == *'$other'* ]]; then
    [ -n "$other" ] || { echo "skip: $row ($why_no_other)"; continue; }
  fi
  home=$WORK/home-$((FILLED += 1))
  mkdir "$home"
  folder=$home/.local/share/shizi
  mkdir -p "$home/.local/share"
  [ "$as" = other ] && chown -R "$other:" "$home"
  eval "$prepare"
  victim_sum=""
  [ -e "$WORK/victim" ] && victim_sum=$(sha256sum <"$WORK/victim")
  launch "$( [ "$as" = other ] && echo "$other" || echo me)" "$home"
  expect_box "$row" "$(eval "echo \"$message\"")"
  if [ -n "$victim_sum" ]; then
    [ "$(sha256sum <"$WORK/victim")" = "$victim_sum" ] || fail "$row: the planted link was followed"
    [ "$(mode "$WORK/victim")" = 600 ] || fail "$row: the victim's mode changed"
  fi
  [ ! -e "$WORK/class" ] || [ -z "$(find "$WORK/class" -mindepth 1 ! -name sz1.sys)" ] ||
    fail "$row: wrote into the class folder"
  rm -rf "$WORK/class" "$WORK/victim"
  echo "ok: $row"
done <<'ROWS'
a dangling link|me|ln -s "$WORK/nowhere" "$folder"|无法打开文件夹“$folder”：那里是一个链接，它指向的位置不存在。请删除这个链接，或者建立它指向的文件夹，然后再启动。
a file where the folder belongs|me|echo file >"$folder"|无法打开文件夹“$folder”：那里已有一个同名的文件，不是文件夹。请把这个文件移走或改名，然后再启动。
a folder others can write|me|mkdir -m 0777 "$folder"; chmod 0777 "$folder"|文件夹“$folder”别的用户也可以写入，在那里存放你的文件不安全。请去掉别人的写入权限（chmod go-w），如果它是指向共享文件夹的链接，请删除这个链接，然后再启动。
linked into a shared class folder where another member planted a link|me|install -m 0600 /dev/null "$WORK/victim"; echo secret >"$WORK/victim"; mkdir "$WORK/class"; chgrp "$other" "$WORK/class"; chmod 2770 "$WORK/class"; setpriv --reuid="$other" --regid="$other" --init-groups ln -s "$WORK/victim" "$WORK/class/sz1.sys"; ln -s "$WORK/class" "$folder"|文件夹“$folder”别的用户也可以写入，在那里存放你的文件不安全。请去掉别人的写入权限（chmod go-w），如果它是指向共享文件夹的链接，请删除这个链接，然后再启动。
a folder of another user|me|mkdir -m 0700 "$folder"; chown "$other:" "$folder"|文件夹“$folder”属于另一个用户，不能在那里存放你的文件。请把它（或指向它的链接）移走或改名，再启动时会建立你自己的文件夹。
a folder above that the user cannot write|other|chown root: "$home/.local/share"; chmod 0755 "$home/.local/share"|无法建立文件夹“$folder”：没有在那里写入的权限。请让管理员检查这个文件夹和它上一级文件夹的权限，然后再启动。
ROWS

# --- A full disk ----------------------------------------------------------------
# The list fits under the limit, the data does not; two starts, so that a
# second attempt shows what a first one left.
home=$WORK/home-full
mkdir "$home"
folder=$home/.local/share/shizi
for attempt in 1 2; do
  FILE_LIMIT=4 launch me "$home"
  expect_box "full disk, attempt $attempt" "无法把识字数据 sz1.sys 放进文件夹“$folder”：磁盘已满。请删除一些不用的文件，腾出空间，然后再启动。"
  [ ! -e "$folder/sz1.sys" ] || fail "full disk: a partial sz1.sys"
  [ -z "$(leftovers "$folder")" ] || fail "full disk, attempt $attempt: left $(leftovers "$folder")"
  [ "$(wc -l <"$folder/.shipped-sz1.sha256")" = 1 ] || fail "full disk, attempt $attempt: not one checksum"
done
launch me "$home"
expect_window "after a full disk"
cmp -s "$folder/sz1.sys" "$shipped" || fail "after a full disk: the data was not put there"
echo "ok: a full disk"
echo ok
