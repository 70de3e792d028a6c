#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes data/recordings/toned-syllables.txt: every toned syllable the
# 通用规范汉字字典 reads a character of the 通用规范汉字表 in, from the
# kTGHZ2013 readings that mozillazg/pinyin-data keeps, named as the
# recordings are (shizi-bank numbered).
#
#   tools/data/recordings/list-toned-syllables.sh PINYIN_DATA_REPO [SHIZI_BANK]
set -euo pipefail
repo=${1:?a clone of https://github.com/mozillazg/pinyin-data}
bank_tool=${2:-build/bin/shizi-bank}
commit=82759f96236a65141ddc0cc9198fa688b7b8a7fa
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../../data/recordings/toned-syllables.txt"

readings=$(git -C "$repo" show "$commit:kTGHZ2013.txt" | grep -v '^#' |
  sed 's/^[^:]*: *//; s/ *#.*//' | tr ',' '\n' | sed 's/^ *//; s/ *$//' | sort -u)
{
  cat <<HEADER
# Every toned syllable of standard Mandarin that a character of the 通用规范汉字表 (2013, 8,105 characters)
# is read in, as the 通用规范汉字字典 gives its readings: the kTGHZ2013 field of Unihan 16.0.0, as
# mozillazg/pinyin-data (MIT licence) holds it in kTGHZ2013.txt at commit
# $commit, in numbered form (pinyin_syllable.h), one a line, sorted.
# Left out: ê in tones 1 to 4, read only by 欸 (not among the 3,500 common characters), which
# has no numbered name. Made with tools/data/recordings/list-toned-syllables.sh.
HEADER
  # ê has no numbered name; every other reading must have one.
  for reading in $readings; do
    case "$reading" in ê*|ế|ề) continue ;; esac
    "$bank_tool" numbered "$reading"
  done | LC_ALL=C sort -u
} >"$out.tmp"
mv "$out.tmp" "$out"
echo "$(grep -vc '^#' "$out") syllables in $out"
