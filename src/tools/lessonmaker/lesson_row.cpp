// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/lesson_row.h"

namespace shizi {

// Turns a row into the flat list of fields and back: index 0 is the character, 1 the reading, 2 to
// 5 the words and 6 to 9 their pinyin. Both directions must keep this order.
std::vector<std::string> RowFields(const LessonRow& row) {
  std::vector<std::string> fields{row.character, row.reading};
  fields.insert(fields.end(), row.words.begin(), row.words.end());
  fields.insert(fields.end(), row.wordPinyin.begin(), row.wordPinyin.end());
  return fields;
}

LessonRow RowFromFields(const std::vector<std::string>& fields) {
  LessonRow row{fields.at(0), fields.at(1), {}, {}};
  for (std::size_t i = 0; i < kLessonWordCount; ++i) {
    row.words[i] = fields.at(2 + i);
    // The second word (i = 1) is field 3 and its pinyin field 2 + 4 + 1 = 7.
    row.wordPinyin[i] = fields.at(2 + kLessonWordCount + i);
  }
  return row;
}

}  // namespace shizi
