// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' small lexicon, read once.
#include <stdexcept>

#include "tools/lessonmaker/lexicon.h"

namespace shizi::testing {

inline const Lexicon& TestLexicon() {
  static const Lexicon lexicon = [] {
    std::string why;
    std::optional<Lexicon> read = Lexicon::Read(SHIZI_TEST_LEXICON, &why);
    if (!read) throw std::runtime_error(why);
    return *read;
  }();
  return lexicon;
}

inline LessonRow Row(std::string character, std::string reading, std::array<std::string, 4> words,
                     std::array<std::string, 4> pinyin) {
  return {std::move(character), std::move(reading), std::move(words), std::move(pinyin)};
}

}  // namespace shizi::testing
