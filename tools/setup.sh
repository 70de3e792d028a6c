#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The project's two set-up commands (see README):
#   tools/setup.sh run   installs what is missing, builds, starts the program
#   tools/setup.sh test  installs what is missing, builds, runs every test
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
mode=${1:-}
case "$mode" in run|test) ;; *) echo "usage: tools/setup.sh run|test" >&2; exit 2 ;; esac

install_missing() {
  local wanted=() missing=()
  mapfile -t wanted < <(grep -v '^\s*#' tools/debian-packages.txt | grep -v '^\s*$')
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

build() {
  # The tests hold the code to no warnings at all; a user's newer compiler
  # may warn where ours does not, which must not stop the program.
  local werror=OFF
  [ "$mode" = test ] && werror=ON
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHIZI_WERROR=$werror >/dev/null
  cmake --build build -j"$(nproc)"
}

install_missing
build
if [ "$mode" = run ]; then
  exec tools/run-program.sh
else
  exec tools/run-tests.sh
fi
