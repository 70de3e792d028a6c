// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/curriculum/curriculum_syllables.h"

#include "tools/curriculum/curriculum_file.h"
#include "tools/curriculum/pinyin_syllable.h"

namespace shizi {

std::optional<std::set<std::string>> CurriculumSyllables(const std::vector<std::string>& files,
                                                         std::string* error) {
  std::set<std::string> syllables;
  for (const std::string& file : files) {
    const std::optional<std::vector<CurriculumLine>> lines = ReadCurriculumFile(file);
    if (!lines) {
      *error = "cannot read " + file;
      return std::nullopt;
    }
    for (const CurriculumLine& line : *lines) {
      const std::optional<std::string> syllable =
          line.fields.size() >= 2 ? NumberedSyllable(line.fields[1]) : std::nullopt;
      if (!syllable) {
        *error =
            file + ":" + std::to_string(line.number) + ": no pinyin syllable in the second field";
        return std::nullopt;
      }
      syllables.insert(*syllable);
    }
  }
  return syllables;
}

}  // namespace shizi
