#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every test of the project, after tools/setup.sh has built ./build:
#  1. the whole suite in ./build (unit, offscreen toolkit, real program under Xvfb);
#  2. the non-GUI parts again under AddressSanitizer and UndefinedBehaviorSanitizer;
#  3. the threaded parts under ThreadSanitizer;
#  4. a bounded fuzzing run of the sound bank reader.
# Exits non-zero when any of them fails; the last line sums up the tests.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
steps_failed=0

step() { echo; echo "=== $*"; }
run_ctest() { ctest "$@" --output-on-failure -j"$jobs" 2>&1 | tee -a "$log"; return "${PIPESTATUS[0]}"; }
configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null && cmake --build "$dir" -j"$jobs" >/dev/null
}

step "test suite"
run_ctest --test-dir build || status=1

step "sanitizers: address, undefined"
if configure_and_build build-asan -DSHIZI_SANITIZE="address;undefined" -DCMAKE_BUILD_TYPE=Debug; then
  run_ctest --test-dir build-asan -LE no-sanitize || status=1
else
  echo "sanitizer build failed"; status=1; steps_failed=$((steps_failed + 1))
fi

step "sanitizer: thread"
if configure_and_build build-tsan -DSHIZI_SANITIZE=thread -DCMAKE_BUILD_TYPE=Debug; then
  run_ctest --test-dir build-tsan -L threads || status=1
else
  echo "sanitizer build failed"; status=1; steps_failed=$((steps_failed + 1))
fi

step "fuzzing the sound bank reader"
if tools/fuzz-bank.sh 60; then
  echo "fuzzing: no finding"
else
  echo "fuzzing: FAILED"; status=1; steps_failed=$((steps_failed + 1))
fi

# ctest closes with "N% tests passed, F tests failed out of T".
read -r passed failed < <(awk '/tests passed, [0-9]+ tests? failed out of/ {
  f += $4; t += $NF } END { print t - f, f }' "$log")
echo
echo "tests: ${passed:-0} passed, $(( ${failed:-0} + steps_failed )) failed"
exit $status
