#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Full screen beside the window, in one Xvfb of 1920x1080, medians of RUNS
# runs each, interleaved:
#   - resident memory (whole, and the process's own RssAnon) 3 s after the
#     main window shows, windowed and started with --fullscreen,
#   - CPU while each idles 20 s, the hand animating,
#   - from F11 to the full-screen window being mapped, and from the second
#     F11 to the window of 800 by 600 being back (looked for every 5 ms,
#     so within 5 ms; the first full frame follows the map at once),
#   - resident memory 3 s into full screen reached by F11 from the window,
#     and again after a trip back to the window and a second F11.
#   bench/full_screen.sh [BIN_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(cd "${1:-build/bin}" && pwd)
runs=${2:-3}
data=$(cd "$bin/../data" && pwd)
work=$(mktemp -d)
xvfb=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
source bench/xvfb.sh
start_xvfb "$work" -screen 0 1920x1080x24
cp "$data/sz1.sys" "$work/sz1.sys"

cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.1f", ns / 1e6}'; }
window_of() {  # window_of W H: the id of the program's visible window of that size
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
    [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && { echo "$id"; return 0; }
  done
  return 1
}
wait_window() { local d=$((SECONDS + 60)); until window_of "$1" "$2" >/dev/null; do [ $SECONDS -lt $d ] || return 1; sleep 0.005; done; }
# The splash of a full-screen start covers the screen too, without a
# taskbar button; the main window has one.
main_shown() {
  local id
  id=$(window_of "$1" "$2") || return 1
  ! xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q SKIP_TASKBAR
}
wait_main() { local d=$((SECONDS + 60)); until main_shown "$1" "$2"; do [ $SECONDS -lt $d ] || return 1; sleep 0.02; done; }
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# measure [OPTION]: "rss_mb own_mb idle_percent" of one run
measure() {
  (cd "$work" && SDL_AUDIODRIVER=dummy exec "$bin/shizi" "$@" >/dev/null 2>&1) &
  pid=$!
  if [ $# -eq 0 ]; then wait_window 800 600; else wait_main 1920 1080; fi
  sleep 3
  local rss own before
  rss=$(awk '/^VmRSS/ {print $2 / 1024}' /proc/$pid/status)
  own=$(awk '/^RssAnon/ {print $2 / 1024}' /proc/$pid/status)
  xdotool mousemove 960 800
  before=$(cpu_ms "$pid")
  sleep 20
  echo "$rss $own $(awk -v a="$before" -v b="$(cpu_ms "$pid")" 'BEGIN {printf "%.2f", (b - a) / 200}')"
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
}

# toggle: "to_full_ms back_ms rss_mb rss_again_mb" of one run: the times of
# F11 there and back, and the resident memory 3 s into full screen reached
# by F11 from the window, the first time and after a trip back and forth
rss_mb() { awk '/^VmRSS/ {print $2 / 1024}' /proc/"$1"/status; }
toggle() {
  (cd "$work" && SDL_AUDIODRIVER=dummy exec "$bin/shizi" >/dev/null 2>&1) &
  pid=$!
  wait_window 800 600
  local main t0 t1 t2 t3 rss
  main=$(window_of 800 600)
  sleep 2
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  t0=$EPOCHREALTIME; xdotool key F11; wait_window 1920 1080; t1=$EPOCHREALTIME
  sleep 3
  rss=$(rss_mb "$pid")
  xdotool key F11; t2=$EPOCHREALTIME; wait_window 800 600; t3=$EPOCHREALTIME
  sleep 2
  xdotool key F11; wait_window 1920 1080
  sleep 3
  echo "$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.0f", (b - a) * 1000}') $(awk -v a="$t2" -v b="$t3" 'BEGIN {printf "%.0f", (b - a) * 1000}') $rss $(rss_mb "$pid")"
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
}

: >"$work/window" >"$work/full" >"$work/toggle"
for _ in $(seq "$runs"); do
  measure >>"$work/window"
  measure --fullscreen >>"$work/full"
  toggle >>"$work/toggle"
done
col() { awk -v c="$2" '{print $c}' "$work/$1" | median; }
printf '%-34s %10s %12s\n' "" windowed "full screen"
printf '%-34s %10s %12s\n' "resident memory (MB)" "$(col window 1)" "$(col full 1)"
printf '%-34s %10s %12s\n' "own memory, RssAnon (MB)" "$(col window 2)" "$(col full 2)"
printf '%-34s %10s %12s\n' "idle CPU, hand animating (%)" "$(col window 3)" "$(col full 3)"
printf '%-34s %10s %12s\n' "F11 to full screen shown (ms)" "" "$(col toggle 1)"
printf '%-34s %10s %12s\n' "F11 back to the window (ms)" "$(col toggle 2)" ""
printf '%-34s %10s %12s\n' "resident memory after F11 (MB)" "" "$(col toggle 3)"
printf '%-34s %10s %12s\n' "  and after a trip back (MB)" "" "$(col toggle 4)"
