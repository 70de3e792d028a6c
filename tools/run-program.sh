#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program in a working folder that holds the character data.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built. No desktop display here: start build/bin/shizi from a desktop session (in a folder holding sz1.sys)." >&2
  exit 0
fi
cd "$(dirname "$0")/.."
mkdir -p build/work
cp build/data/sz1.sys build/work/sz1.sys
cd build/work
exec ../bin/shizi
