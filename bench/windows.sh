#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Window figures of the real program beside the floor program (bench_floor),
# run interleaved in one X server (Xvfb), medians of RUNS runs each:
#   - CPU time of the process until its splash window is mapped,
#   - from the splash window's unmapping to the main window's mapping,
#   - resident memory 3 s after the main window is mapped, before any click,
#     whole and the process's own (RssAnon: neither libraries nor fonts),
#   - CPU while it idles 30 s with the pointer resting on a character label
#     (shorter spells swing by half either way on a shared machine), also
#     beside the floor playing the bird as a plain label plays a GIF.
# Window times come from the X server's map notifications (xev on the root
# window), not from polling a window list.
#   bench/windows.sh [BIN_DIR] [RUNS]    (SHIZI=path: another build of the program;
#   BEFORE=path: a second build measured in the same run, interleaved, for a
#   column of figures before a change)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(cd "${1:-build/bin}" && pwd)
runs=${2:-5}
data=$(cd "$bin/../data" && pwd)
art=$(pwd)/data/artwork
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -s "$work/xev.pid" ] && kill "$(cat "$work/xev.pid")" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source bench/xvfb.sh
start_xvfb "$work" -screen 0 1280x1024x24
cp "$data/sz1.sys" "$work/sz1.sys"

cpu_ms() {  # CPU time of every thread of a process, in ms
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.1f", ns / 1e6}'
}

# One watcher for the whole run: every map and unmap of a top-level window,
# with the time it was seen and the CPU time the measured process had then.
events="$work/events"
: >"$events"
(echo "$BASHPID" >"$work/xev.pid"; exec stdbuf -oL xev -root -event substructure 2>/dev/null) |
  while read -r line; do
    case $line in
      MapNotify*|UnmapNotify*) echo "${line%% *} $EPOCHREALTIME $(cpu_ms "$(cat "$work/pid" 2>/dev/null)")" >>"$events" ;;
    esac
  done &
until [ -s "$work/xev.pid" ]; do sleep 0.05; done
sleep 0.5  # xev has selected its events

maps_since() { tail -n +"$(($1 + 1))" "$events" | grep -c '^MapNotify' || true; }

# measure COMMAND...: prints "cpu_to_splash gap_ms rss_mb idle_percent own_mb"
measure() {
  local from pid rss own idle main_id a b
  from=$(wc -l <"$events")
  (cd "$work" && SDL_AUDIODRIVER=dummy exec "$@") 2>/dev/null &
  pid=$!
  echo "$pid" >"$work/pid"
  # The splash window mapped, then the main window.
  until [ "$(maps_since "$from")" -ge 2 ]; do sleep 0.05; done
  sleep 3
  rss=$(awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' /proc/$pid/status)
  own=$(awk '/^RssAnon:/ {printf "%.1f", $2 / 1024}' /proc/$pid/status)
  main_id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -n1)
  xdotool mousemove --window "$main_id" 82 430
  sleep 6  # the start-up sound (7.3 s) is over
  a=$(cpu_ms "$pid"); sleep 30; b=$(cpu_ms "$pid")
  idle=$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.2f", (b - a) / 300}')
  rm -f "$work/pid"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  # First map: the splash; the last unmap before the second map: the splash
  # going; the second map: the main window.
  tail -n +"$((from + 1))" "$events" | awk -v rss="$rss" -v idle="$idle" -v own="$own" '
    $1 == "MapNotify" && maps == 0 { cpu = $3; maps = 1; next }
    $1 == "UnmapNotify" && maps == 1 { unmap = $2; next }
    $1 == "MapNotify" && maps == 1 { printf "%s %.1f %s %s %s\n", cpu, ($2 - unmap) * 1000, rss, idle, own; maps = 2 }'
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

: >"$work/shizi"; : >"$work/floor"; : >"$work/floorbird"; : >"$work/before"
for run in $(seq "$runs"); do
  measure "${SHIZI:-$bin/shizi}" >>"$work/shizi"
  measure "$bin/bench_floor" "$art" >>"$work/floor"
  measure "$bin/bench_floor" "$art" --bird >>"$work/floorbird"
  if [ -n "${BEFORE:-}" ]; then measure "$BEFORE" >>"$work/before"; fi
done

echo "Windows: the program beside the floor (bench_floor), medians of $runs runs each, interleaved"
ratio() { awk -v s="$1" -v f="$2" 'BEGIN {if (f > 0) printf "%.2fx", s / f; else print "-"}'; }
if [ -n "${BEFORE:-}" ]; then
  printf "%-48s %10s %10s %8s %10s %8s %s\n" "figure" "shizi" "floor" "ratio" "before" "ratio" "target"
else
  printf "%-48s %10s %10s %8s %s\n" "figure" "shizi" "floor" "ratio" "target"
fi
row() {
  local name=$1 col=$2 target=$3 floor=${4:-floor} s f b
  s=$(awk -v c="$col" '{print $c}' "$work/shizi" | median)
  f=$(awk -v c="$col" '{print $c}' "$work/$floor" | median)
  if [ -n "${BEFORE:-}" ]; then
    b=$(awk -v c="$col" '{print $c}' "$work/before" | median)
    printf "%-48s %10s %10s %8s %10s %8s %s\n" "$name" "$s" "$f" "$(ratio "$s" "$f")" "$b" "$(ratio "$b" "$f")" "$target"
  else
    printf "%-48s %10s %10s %8s %s\n" "$name" "$s" "$f" "$(ratio "$s" "$f")" "$target"
  fi
}
row "CPU ms until the splash window is mapped" 1 "<= 1.3x"
row "ms from splash unmapped to main mapped" 2 "<= 10 ms"
row "resident MB 3 s after the main window maps" 3 "<= 1.15x"
row "own MB (RssAnon) at the same moment" 5 "-"
row "idle CPU, % of a core, pointer on a label" 4 "<= 1.2x"
row "idle CPU beside the floor playing the bird too" 4 "-" floorbird
