#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark of a built tree and prints their tables. Figures are
# medians of many runs measured side by side in one process, so compare
# ratios, not absolute times: the machines are shared and noisy.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/bin}
for bench in bench_store bench_lesson bench_bank bench_click bench_strokes bench_find; do
  if [ -x "$bin/$bench" ]; then
    echo "== $bench"
    case $bench in
      bench_bank|bench_click) "$bin/$bench" "$bin/OroSound.dat" ;;
      bench_strokes) "$bin/$bench" "$bin/StrokeOrder.dat" ;;
      bench_find) "$bin/$bench" "$bin/OroSound.dat" "$bin/../data/sz1.sys" ;;
      *) "$bin/$bench" ;;
    esac
    echo
  else
    echo "== $bench: not built"
  fi
done
if [ -x "$bin/bench_floor" ] && [ -x "$bin/shizi" ]; then
  echo "== windows"
  bench/windows.sh "$bin" "${RUNS:-5}"
  echo
  echo "== full screen at 1920x1080 beside the window"
  bench/full_screen.sh "$bin" "${FULL_SCREEN_RUNS:-3}"
  echo
  echo "== own memory over 200 clicks on 40 pages"
  bench/clicks.sh "$bin" "${CLICK_RUNS:-1}"
else
  echo "== windows, clicks: not built"
fi
