#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the sound bank reader with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer for SECONDS (default 60), starting from seeds
# made by tests/bank/make_bank_seeds.cpp. Exits non-zero on a finding; the
# input that shows it is left in build-fuzz/ as crash-*, leak-*, oom-* ...
#   usage: tools/fuzz-bank.sh [SECONDS]
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-fuzz
mkdir -p "$out/corpus" "$out/seeds"
cd "$root"

reader_sources=(src/readaloud/bank/*.cpp src/platform/text/text_codec.cpp)
fuzzer=$out/fuzz_bank_reader
seeder=$out/make_bank_seeds
flags=(-std=c++20 -g -O1 -I src -I tests/bank)

# Rebuild only when some source is newer than the binaries.
newest=$(ls -t "${reader_sources[@]}" src/readaloud/bank/*.h tests/bank/*.cpp tests/bank/*.h \
  src/platform/text/*.h src/platform/byte_block.h src/readaloud/recording_lookup.h | head -1)
if [ ! -x "$fuzzer" ] || [ "$newest" -nt "$fuzzer" ]; then
  echo "building the fuzzer"
  clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    tests/bank/fuzz_bank_reader.cpp "${reader_sources[@]}" -o "$fuzzer"
  clang++ "${flags[@]}" tests/bank/make_bank_seeds.cpp -o "$seeder"
fi
"$seeder" "$out/seeds"

# A single allocation over 160 MB is a finding: no block may pass 64 MiB,
# and texts and counts must not be trusted with allocations at all.
cd "$out"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=160 \
  -max_len=8192 -dict="$root/tests/bank/bank.dict" -print_final_stats=1 \
  corpus seeds
