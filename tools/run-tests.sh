#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every test of the project, after tools/setup.sh has built ./build:
#  1. the whole suite in ./build (unit, offscreen windows, real program under
#     Xvfb);
#  2. a clang tree under AddressSanitizer and UndefinedBehaviorSanitizer:
#     the suite again but for the real program, then a bounded run of the
#     fuzzer of each reader of outside bytes, built in the same tree;
#  3. the tests where threads meet, in a ThreadSanitizer tree that builds
#     only them;
#  4. the layout of the C++ sources against .clang-format.
# Exits non-zero when any of them fails; the last line sums up the tests.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
log=$(mktemp)
build_log=$(mktemp)
trap 'rm -f "$log" "$build_log"' EXIT
status=0
steps_failed=0
started=$SECONDS

step() { echo; echo "=== $* (at $((SECONDS - started)) s)"; }
run_ctest() { ctest "$@" --output-on-failure -j"$jobs" 2>&1 | tee -a "$log"; return "${PIPESTATUS[0]}"; }
configure_and_build() {
  local dir=$1 target=$2; shift 2
  cmake -S . -B "$dir" -DSHIZI_WERROR=ON "$@" >"$build_log" 2>&1 &&
    cmake --build "$dir" -j"$jobs" --target "$target" >"$build_log" 2>&1
}
build_failed() {
  tail -n 40 "$build_log"
  echo "$1 build failed"; status=1; steps_failed=$((steps_failed + 1))
}

step "test suite"
run_ctest --test-dir build || status=1

# A test without a bound would hold up the whole run when it hangs.
tests=$(ctest --test-dir build -N | sed -n 's/^Total Tests: //p')
timed=$(ctest --test-dir build --show-only=json-v1 | grep -c '"name" : "TIMEOUT"')
if [ "${tests:-0}" != "$timed" ]; then
  echo "$((tests - timed)) tests have no TIMEOUT (ctest --show-only=json-v1 lists their properties)"
  status=1; steps_failed=$((steps_failed + 1))
fi

step "sanitizers: address, undefined (clang)"
if CC=clang CXX=clang++ configure_and_build build-asan all -DCMAKE_BUILD_TYPE=Debug \
    -DSHIZI_SANITIZE="address;undefined" -DSHIZI_FUZZ=ON; then
  run_ctest --test-dir build-asan -LE "no-sanitize|fuzz" || status=1
  step "fuzzing every reader of outside bytes"
  run_ctest --test-dir build-asan -L fuzz || status=1
else
  build_failed "address/undefined sanitizer"
fi

step "sanitizer: thread"
if configure_and_build build-tsan thread_tests -DCMAKE_BUILD_TYPE=Debug -DSHIZI_SANITIZE=thread; then
  run_ctest --test-dir build-tsan -L threads || status=1
else
  build_failed "thread sanitizer"
fi

step "layout of the C++ sources"
if tools/check-format.sh; then
  echo "format: every C++ file as .clang-format says"
else
  echo "format: the files above differ from .clang-format (tools/check-format.sh --fix lays them out)"
  status=1; steps_failed=$((steps_failed + 1))
fi

# ctest closes with "N% tests passed, F tests failed out of T".
read -r passed failed < <(awk '/tests passed, [0-9]+ tests? failed out of/ {
  f += $4; t += $NF } END { print t - f, f }' "$log")
echo
echo "(took $((SECONDS - started)) s after the build)"
echo "tests: ${passed:-0} passed, $(( ${failed:-0} + steps_failed )) failed"
exit $status
