// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The curriculum's files: tab-separated UTF-8 text, one record a line, the
// character first and its pinyin second (characters.tsv then has its four
// words and their pinyin; digits.tsv only the two).
#include <optional>
#include <string>
#include <vector>

namespace shizi {

struct CurriculumLine {
  int number = 0;  // in the file, counting from 1, for messages
  std::vector<std::string> fields;
};

// Blank lines are left out and a carriage return before the newline is
// dropped. Nothing when the file cannot be read.
std::optional<std::vector<CurriculumLine>> ReadCurriculumFile(const std::string& path);

}  // namespace shizi
