#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Random clicks and keys (all but Escape) over the main window and the
# information window for SOAK_SECONDS (default 20): the program never dies,
# its own memory settles, sz1.sys stays as it was, and the exit sign then
# leaves no sz2.sys. A long run by hand: SOAK_SECONDS=300 bash soak.sh.
# SOAK_SEED repeats a run.
source "$(dirname "$0")/lib.sh"
SOAK_SECONDS=${SOAK_SECONDS:-20}
RANDOM=${SOAK_SEED:-$$}
echo "seed ${SOAK_SEED:-$$}"
KEYS=(space Return Tab a z 1 Left Right Up Down Page_Up F1 BackSpace Delete ctrl+c alt+x)

own_memory_kb() { awk '/^RssAnon:/ {print $2}' "/proc/$APP_PID/status"; }

close_information_window() {
  local info
  info=$(visible_windows | awk '$2==577 && $3==367 {print $1; exit}')
  while [ -n "$info" ]; do
    xdotool windowfocus --sync "$info" 2>/dev/null || true
    xdotool key Escape
    wait_until 5 sh -c "! xdotool search --onlyvisible --pid $APP_PID 2>/dev/null | grep -qx $info" || true
    info=$(visible_windows | awk '$2==577 && $3==367 {print $1; exit}')
  done
}

start_x
start_app with-data
before=$(sha256sum <"$WORK/sz1.sys")
main=$(wait_for_window 800 600) || fail "main window never shown"

# What stays for the whole run is made at its first use: the sound bank at the
# first character, the stroke data at the first pencil click, the information
# window's look. Use each once before memory is measured, so that the figure
# is growth, not a first use that a random run happened to reach late.
click "$main" 82 430
click "$main" 100 253
click "$main" 325 58
wait_for_window 577 367 >/dev/null || fail "the information window never opened"
close_information_window

actions=0 info="" settled_kb="" half=$((SECONDS + SOAK_SECONDS / 2)) end=$((SECONDS + SOAK_SECONDS))
while [ $SECONDS -lt $end ]; do
  app_running || fail "the program died after $actions actions"
  if [ $((actions % 8)) = 0 ]; then
    info=$(visible_windows | awk '$2==577 && $3==367 {print $1; exit}')
  fi
  if [ -n "$info" ] && [ $((RANDOM % 4)) != 0 ]; then
    xdotool mousemove --window "$info" $((RANDOM % 577)) $((RANDOM % 367)) click 1 2>/dev/null || true
  elif [ $((RANDOM % 5)) = 0 ]; then
    xdotool key "${KEYS[RANDOM % ${#KEYS[@]}]}" 2>/dev/null || true
  else
    x=$((RANDOM % 800)) y=$((RANDOM % 600))
    # Not the exit sign: it ends the program, which is for the end.
    if [ $x -ge 430 ] && [ $x -lt 514 ] && [ $y -lt 82 ]; then continue; fi
    xdotool mousemove --window "$main" $x $y click 1 2>/dev/null || true
  fi
  actions=$((actions + 1))
  if [ -z "$settled_kb" ] && [ $SECONDS -ge $half ]; then settled_kb=$(own_memory_kb); fi
done
app_running || fail "the program died after $actions actions"
end_kb=$(own_memory_kb)
echo "actions $actions; own memory at half time ${settled_kb} kB, at the end ${end_kb} kB"
[ $((end_kb - settled_kb)) -le 4096 ] || fail "own memory grew by $((end_kb - settled_kb)) kB in the second half"
[ "$(sha256sum <"$WORK/sz1.sys")" = "$before" ] || fail "sz1.sys changed"

# Close the information window if it is open, then the exit sign.
close_information_window
click "$main" 472 56
wait_for_exit
[ "$EXIT_STATUS" = 0 ] || fail "status $EXIT_STATUS after the exit sign"
[ ! -e "$WORK/sz2.sys" ] || fail "sz2.sys left after the exit sign"
echo "ok"
