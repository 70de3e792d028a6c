// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A new lesson from text: a row for each Han character of the text, in
// order, with the lexicon's suggestions, and the readings a person chose
// for some of them.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lessonmaker/lesson_row.h"
#include "tools/lessonmaker/lexicon.h"

namespace shizi {

struct LessonFromTextResult {
  std::vector<LessonRow> rows;
  std::string note;     // what was left out of the text, "" when nothing
  std::string problem;  // "" when there are rows to edit
};

// `readings`: character -> chosen reading.
LessonFromTextResult LessonFromText(std::string_view text,
                                    const std::map<std::string, std::string>& readings,
                                    const Lexicon& lexicon);

}  // namespace shizi
