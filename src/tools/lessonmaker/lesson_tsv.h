// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lesson as a TSV file in the fields of the curriculum file: UTF-8, one
// row a line, ten cells separated by tabs, so that teachers can share
// lessons and edit them in a spreadsheet. The reader takes what editors
// and spreadsheets add (a byte order mark, CR LF line ends, blank lines)
// and refuses the rest with a message in Chinese.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lessonmaker/lesson_row.h"

namespace shizi {

// Larger files are refused before they are read: a lesson of the largest
// size is well below this.
inline constexpr std::size_t kMaxLessonFileBytes = 4u << 20;
// No row of ten short cells comes near this.
inline constexpr std::size_t kMaxLessonLineBytes = 4096;

struct LessonTsv {
  std::vector<LessonRow> rows;
  std::string problem;  // "" when the text was read; then the rows still need checking
};

LessonTsv ParseLessonTsv(std::string_view bytes);

// The rows as the file holds them, each line ended by a newline.
std::string FormatLessonTsv(const std::vector<LessonRow>& rows);

}  // namespace shizi
