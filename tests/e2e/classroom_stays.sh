#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The classroom: random clicks and keys over the whole screen never end the
# program nor leave full screen; Escape held for two seconds ends it as
# Escape does, and a two-second hold on the exit sign ends it with the exit
# step. CLASSROOM_EVENTS sets how many random events (a short run by default).
source "$(dirname "$0")/lib.sh"
SCREEN_W=1366 SCREEN_H=768
EVENTS=${CLASSROOM_EVENTS:-300}
start_x
scene_fit "$SCREEN_W" "$SCREEN_H"
hold_exit() {
  xdotool mousemove "$(awk -v l="$LEFT" -v s="$SCALE" 'BEGIN {print int(l + 472 * s)}')" \
    "$(awk -v t="$TOP" -v s="$SCALE" 'BEGIN {print int(t + 56 * s)}')" mousedown 1 sleep 2.5 mouseup 1
}
full_screen() {
  visible_windows | awk -v w="$SCREEN_W" -v h="$SCREEN_H" '$2==w && $3==h && $4==0 && $5==0 {f=1} END {exit !f}'
}

start_app with-data --classroom
main=$(wait_for_main_window "$SCREEN_W" "$SCREEN_H") || fail "no full-screen window"
keys=(Escape F11 alt+F4 ctrl+w ctrl+q Return space Tab a Escape Escape super)
RANDOM=20
done_events=0
while [ $done_events -lt "$EVENTS" ]; do
  # A batch in one xdotool run, as quickly as a child's hands.
  chain=()
  for _ in $(seq 20); do
    if ((RANDOM % 3)); then
      chain+=(mousemove $((RANDOM % SCREEN_W)) $((RANDOM % SCREEN_H)) click 1)
    else
      chain+=(key "${keys[RANDOM % ${#keys[@]}]}")
    fi
  done
  xdotool "${chain[@]}" 2>/dev/null || true
  done_events=$((done_events + 20))
  app_running || fail "the program ended after $done_events random events"
  full_screen || fail "the program left full screen after $done_events random events"
done

# A random click may have opened the information window: a held Escape
# closes it as Escape does, and only then is the exit sign in front.
hold_exit
if app_running; then
  xdotool keydown Escape sleep 2.5 keyup Escape
  wait_until 20 full_screen || fail "a held Escape over the information window ended the program"
  hold_exit
fi
wait_for_exit
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
[ ! -e "$WORK/sz2.sys" ] || fail "working copy left after the exit sign"

# Escape held two seconds ends it as Escape does: the working copy stays.
start_app with-data --classroom
main=$(wait_for_main_window "$SCREEN_W" "$SCREEN_H") || fail "no full-screen window in the second run"
xdotool key Escape
app_running || fail "a short Escape ended the program"
xdotool keydown Escape sleep 2.5 keyup Escape
wait_for_exit
[ "$EXIT_STATUS" = 0 ] || fail "held Escape: exit status $EXIT_STATUS"
echo "ok"
