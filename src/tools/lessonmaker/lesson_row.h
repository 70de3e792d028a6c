// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One row of a lesson: a character, the reading it is taught in, and four
// words with their pinyin, in UTF-8. Its fields are those of a record of
// the character data file, in the same order: character, reading, the four
// words, then their four pinyin.
#include <array>
#include <string>
#include <vector>

namespace shizi {

inline constexpr std::size_t kLessonWordCount = 4;
inline constexpr std::size_t kLessonFieldCount = 2 + 2 * kLessonWordCount;

struct LessonRow {
  std::string character;
  std::string reading;  // toned pinyin with marks
  std::array<std::string, kLessonWordCount> words;
  std::array<std::string, kLessonWordCount> wordPinyin;
  friend bool operator==(const LessonRow&, const LessonRow&) = default;
};

std::vector<std::string> RowFields(const LessonRow& row);
// `fields` must hold kLessonFieldCount texts.
LessonRow RowFromFields(const std::vector<std::string>& fields);

}  // namespace shizi
