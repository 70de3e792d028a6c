#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's own memory (RssAnon) over 200 clicks on characters across
# 40 pages, in the real program under Xvfb: five characters a page, then the
# next page. The first click reads the sound bank's tables (its recordings
# stay in the mapped file), which is once and not growth, so the figure is
# taken from after it; it is shown too, since it is the first click's cost.
# A second pass over the same 40 pages tells growth that settles (fonts'
# caches of glyphs first drawn, which the first pass meets) from growth
# that goes on with every click.
#   bench/clicks.sh [BIN_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export BIN_DIR=$(cd "${1:-$here/build/bin}" && pwd)
export DATA_DIR=$(cd "$BIN_DIR/../data" && pwd)
runs=${2:-3}
source "$here/tests/e2e/lib.sh"
export XDG_RUNTIME_DIR=$WORK

CHARACTER_X=(82 144 202 262 324)
CHARACTER_Y=430
NEXT_PAGE=(172 497)
FIRST_PAGE=(286 496)
PAGES=40
# A quick child's pace: each click reaches the program and is read aloud
# (the next click cuts the reading short, as it does for a child).
PACE=0.25

own_memory_kb() { awk '/^RssAnon:/ {print $2}' "/proc/$APP_PID/status"; }

# 200 clicks over 40 pages, from the first page on.
one_pass() {
  local page i
  for ((page = 0; page < PAGES; page++)); do
    for ((i = 0; i < 5; i++)); do
      click "$1" "${CHARACTER_X[i]}" "$CHARACTER_Y"
      sleep "$PACE"
    done
    if [ $page -lt $((PAGES - 1)) ]; then
      click "$1" "${NEXT_PAGE[@]}"
      sleep "$PACE"
    fi
  done
  click "$1" "${FIRST_PAGE[@]}"
  sleep 2
}

one_run() {
  start_app with-data
  local main first second third
  main=$(wait_for_window 800 600) || fail "main window never shown"
  click "$main" "${CHARACTER_X[0]}" "$CHARACTER_Y"
  sleep 2
  first=$(own_memory_kb)
  one_pass "$main"
  second=$(own_memory_kb)
  one_pass "$main"
  third=$(own_memory_kb)
  app_running || fail "the program ended during the clicks"
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  rm -f "$WORK/sz2.sys"
  echo "$first $second $third"
}

start_x
echo "| run | own memory after the first click, kB | after 200 clicks | growth | after 200 more on the same pages | growth |"
echo "|---|---|---|---|---|---|"
for ((run = 1; run <= runs; run++)); do
  read -r first second third < <(one_run)
  echo "| $run | $first | $second | $((second - first)) | $third | $((third - second)) |"
done
