#!/usr/bin/env bash
# Every test of the project, after tools/setup.sh has built ./build:
#  1. the whole suite in ./build (unit, offscreen toolkit, real program under Xvfb);
#  2. the non-GUI parts again under AddressSanitizer and UndefinedBehaviorSanitizer;
#  3. the read-aloud engine under ThreadSanitizer;
#  4. a bounded fuzzing run of the sound bank reader.
# Exits non-zero when any of them fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
status=0

step() { echo; echo "=== $*"; }

step "test suite"
ctest --test-dir build --output-on-failure -j"$jobs" || status=1

step "sanitizers: address, undefined"
cmake -S . -B build-asan -DSHIZI_SANITIZE="address;undefined" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"$jobs" >/dev/null
ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE no-sanitize || status=1

step "sanitizer: thread (read-aloud engine)"
cmake -S . -B build-tsan -DSHIZI_SANITIZE=thread -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-tsan -j"$jobs" >/dev/null
ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L threads || status=1

if [ -x tools/fuzz-bank.sh ]; then
  step "fuzzing the sound bank reader"
  tools/fuzz-bank.sh 60 || status=1
fi

echo
if [ $status -eq 0 ]; then echo "All test steps passed."; else echo "Some test steps FAILED."; fi
exit $status
