// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/lesson_from_text.h"

#include <algorithm>

#include "tools/lessonmaker/han_text.h"
#include "tools/lessonmaker/row_check.h"

namespace shizi {

// Turns free text into lesson rows: the text is cut down to its Han characters, their number and
// the chosen readings are checked, and each character then gets a row filled from the lexicon.
// Each refusal returns before the first row is made, so a result with a problem has no rows, while
// the note about dropped text can come with either outcome.
LessonFromTextResult LessonFromText(std::string_view text,
                                    const std::map<std::string, std::string>& readings,
                                    const Lexicon& lexicon) {
  LessonFromTextResult result;
  HanCharacters han = TakeHanCharacters(text);
  result.note = std::move(han.droppedNote);
  if (han.characters.empty()) {
    result.problem = result.note.empty() ? "文字里没有汉字；请输入或粘贴要学的字"
                                         : "文字里没有汉字；请输入或粘贴要学的字。" + result.note;
    return result;
  }
  if (han.characters.size() > kMaxLessonRows) {
    result.problem = "文字里有 " + std::to_string(han.characters.size()) +
                     " 个不同的汉字，一课最多 " + std::to_string(kMaxLessonRows) +
                     " 个；请分成几课";
    return result;
  }
  for (const auto& [character, reading] : readings) {
    if (std::find(han.characters.begin(), han.characters.end(), character) ==
        han.characters.end()) {
      result.problem = "给“" + character + "”选了读音，但文字里没有这个字";
      return result;
    }
  }
  for (const std::string& character : han.characters) {
    const auto chosen = readings.find(character);
    const std::string reading = chosen == readings.end() ? std::string() : chosen->second;
    LessonRow row = SuggestedRow(lexicon, character, reading);
    // SuggestedRow leaves the reading empty for a character without readings in the lexicon, so
    // the person's choice is put in here.
    if (!lexicon.Contains(character)) row.reading = reading;
    result.rows.push_back(std::move(row));
  }
  return result;
}

}  // namespace shizi
