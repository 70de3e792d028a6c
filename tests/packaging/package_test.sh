#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a family gets it: built with CPack, checked by the
# desktop-entry and AppStream validators and by lintian, installed with apt,
# started from its desktop entry's Exec line under Xvfb with a fresh HOME,
# ended through the exit sign, started again as a user made for the test
# (whose folders are made private, and whose folder linked into a shared
# class folder is refused), and purged with whatever apt brought in for
# it, so that the machine's packages are as they were.
# Needs root; skipped (77) without it or when shizi is installed already.
BIN_DIR=unused DATA_DIR=unused
source "$(dirname "$0")/../e2e/lib.sh"
BUILD_DIR=${BUILD_DIR:?}
APP_ID=${APP_ID:?}
SKIP=77

[ "$(id -u)" = 0 ] || { echo "skipped: needs root to install a package"; exit $SKIP; }
command -v apt-get >/dev/null || { echo "skipped: no apt-get"; exit $SKIP; }
# Two runs of this test on one machine (two build trees) would install and
# purge the same package under each other: one waits for the other.
exec {machine_lock}>/run/lock/shizi-package-test.lock
flock "$machine_lock"
if dpkg-query -W -f='${Status}' shizi 2>/dev/null | grep -q 'ok installed'; then
  echo "skipped: shizi is installed on this machine; the test would replace it"; exit $SKIP
fi

apt_run() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 "$@" >"$WORK/apt.log" 2>&1
}
installed_packages() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ {print $2}' | sort; }
before=$(installed_packages)
# What our own install set up that was not there before: shizi and the
# libraries it brought. Others may install packages on this machine at the
# same time; theirs are left alone.
brought=""
put_back() {
  [ -n "$brought" ] || return 0
  # shellcheck disable=SC2086
  apt_run purge $brought || { cat "$WORK/apt.log" >&2; return 1; }
  local package
  for package in $brought; do
    ! installed_packages | grep -qx "$package" || { echo "still installed: $package" >&2; return 1; }
  done
  brought=""
}
# A user of the machine made for the test, as a family's or a school's.
pupil=""
remove_pupil() { [ -z "$pupil" ] || userdel -r "$pupil" >/dev/null 2>&1 || true; }
trap 'remove_pupil; put_back; cleanup' EXIT

# --- Build and check -------------------------------------------------------
(cd "$BUILD_DIR" && cpack -G DEB -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$WORK"/pkg/shizi_*.deb)
dpkg-deb -x "$deb" "$WORK/tree"
# The stroke data stands beside the program with its own licence, unaltered,
# and the copyright file names both.
cmp -s "$WORK/tree/usr/lib/shizi/ARPHICPL.TXT" "$(dirname "$0")/../../data/strokes/ARPHICPL.TXT" ||
  fail "ARPHICPL.TXT is not beside the program as shipped"
[ -s "$WORK/tree/usr/lib/shizi/StrokeOrder.dat" ] || fail "no stroke order file beside the program"
grep -q '^Files: usr/lib/shizi/StrokeOrder.dat' "$WORK/tree/usr/share/doc/shizi/copyright" ||
  fail "the copyright file does not name the stroke order file"
desktop-file-validate "$WORK/tree/usr/share/applications/$APP_ID.desktop" || fail "desktop entry rejected"
desktop-file-validate "$WORK/tree/usr/share/applications/$APP_ID.LessonEditor.desktop" || fail "the lesson editor's desktop entry rejected"
appstreamcli validate --no-net "$WORK/tree/usr/share/metainfo/$APP_ID.metainfo.xml" >"$WORK/as.log" 2>&1 ||
  { cat "$WORK/as.log" >&2; fail "metainfo rejected"; }
lintian --fail-on error "$deb" >"$WORK/lintian.log" 2>&1 || { cat "$WORK/lintian.log" >&2; fail "lintian errors"; }
grep -E '^[EW]: ' "$WORK/lintian.log" || true
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libsdl2-2.0-0 libsqlite3-0 libsodium23; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# --- Install and start it as the menu does ----------------------------------
brought=shizi  # purged again even if the install stops half-way
apt_run install "$deb" || { cat "$WORK/apt.log" >&2; fail "apt could not install the package"; }
brought=$(comm -12 <(echo "$before" | comm -13 - <(installed_packages)) \
  <(sed -n 's/^Setting up \([^: ]*\)[: ].*/\1/p' "$WORK/apt.log" | sort -u) | tr '\n' ' ')
grep -qw shizi <<<"$brought" || fail "apt did not set up shizi"
echo "installed: $brought"
entry=/usr/share/applications/$APP_ID.desktop
[ -f "$entry" ] || fail "no desktop entry installed"
# The entry's own Exec line, not its actions'.
exec_line=$(sed -n '1,/^\[Desktop Action/ s/^Exec=//p' "$entry" | sed 's/ *%[fFuUdDnNickvm]//g')
[ -n "$exec_line" ] || fail "the desktop entry has no Exec line"
for action in "fullscreen:shizi --fullscreen" "classroom:shizi --classroom"; do
  sed -n "/^\[Desktop Action ${action%%:*}\]/,/^\[/ s/^Exec=//p" "$entry" | grep -qx "${action#*:}" ||
    fail "the desktop entry's ${action%%:*} action does not start '${action#*:}'"
done
grep -qx 'Name\[zh_CN\]=快乐识字（全屏）' "$entry" || fail "no action named 快乐识字（全屏）"

start_x
home=$WORK/home
mkdir -p "$home"
# The audio device's output goes to a file, to hear the installed sound bank.
capture=$WORK/capture.raw
env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/local/bin:/usr/bin:/bin \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture" SDL_DISKAUDIODELAY=4 \
  sh -c "exec $exec_line" &
APP_PID=$!
main=$(wait_for_window 800 600 "$PATIENCE") || fail "the installed program showed no main window"
folder=$home/.local/share/shizi
cmp -s "$folder/sz1.sys" /usr/share/shizi/sz1.sys || fail "no character data in the per-user folder"
[ -f "$folder/sz2.sys" ] || fail "no working copy in the per-user folder"
first=$("$BUILD_DIR/bin/shizi-store" dump /usr/share/shizi/sz1.sys | sed -n 2p | cut -f1)
wait_until "$PATIENCE" "$PROBE" "$capture" startup || fail "the start-up sound was not played"
click "$main" 82 430  # character label 1
wait_until "$PATIENCE" "$PROBE" "$capture" /usr/lib/shizi/OroSound.dat "$first" ||
  fail "the installed program did not read $first from the sound bank beside it"
click "$main" 472 56  # the exit sign
wait_for_exit
[ "$EXIT_STATUS" = 0 ] || fail "exit sign: status $EXIT_STATUS"
[ ! -e "$folder/sz2.sys" ] || fail "working copy left after the exit sign"

# --- A user of the machine, from the menu ------------------------------------
# Their folders are made private; a folder of theirs linked into a class
# folder of theirs that the group can write is refused, in the box, with
# nothing written there.
pupil=shizi-p$$
useradd --create-home --home-dir "$WORK/pupil" --shell /bin/sh --user-group "$pupil" ||
  fail "useradd could not make a user for the test"
as_pupil() {
  setpriv --reuid="$pupil" --regid="$pupil" --init-groups \
    env -i HOME="$WORK/pupil" DISPLAY="$DISPLAY" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
    SDL_AUDIODRIVER=dummy \
    sh -c "exec $exec_line" 2>"$WORK/err" &
  APP_PID=$!
}
chmod 0755 "$WORK"
as_pupil
main=$(wait_for_window 800 600 "$PATIENCE") || fail "no main window for a user of the machine: $(cat "$WORK/err")"
press_until_exit "$main" Escape
wait_for_exit
for made in .local .local/share .local/share/shizi; do
  [ "$(stat -c %a "$WORK/pupil/$made")" = 700 ] || fail "~/$made is not private"
done
cmp -s "$WORK/pupil/.local/share/shizi/sz1.sys" /usr/share/shizi/sz1.sys || fail "no data for the user"
rm -rf "$WORK/pupil/.local/share/shizi"
mkdir -m 2770 "$WORK/class"
chown "$pupil:$pupil" "$WORK/class"
setpriv --reuid="$pupil" --regid="$pupil" --init-groups ln -s "$WORK/class" "$WORK/pupil/.local/share/shizi"
as_pupil
box=""
deadline=$((SECONDS + PATIENCE))
until box=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^错误$' 2>/dev/null | head -n1) && [ -n "$box" ]; do
  [ $SECONDS -lt $deadline ] && app_running || fail "no box for a shared class folder: $(cat "$WORK/err")"
  sleep 0.05
done
press_until_exit "$box" Return
wait_for_exit
grep -qF "别的用户也可以写入" "$WORK/err" || fail "the box does not say others can write: $(cat "$WORK/err")"
[ -z "$(ls -A "$WORK/class")" ] || fail "wrote into the class folder: $(ls -A "$WORK/class")"
remove_pupil
pupil=""

# --- Purge ------------------------------------------------------------------
put_back || fail "could not purge what was installed"
for path in /usr/bin/shizi /usr/lib/shizi /usr/share/shizi "$entry"; do
  [ ! -e "$path" ] || fail "$path left after the purge"
done
echo "ok"
