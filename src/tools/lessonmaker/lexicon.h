// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lexicon the maker suggests from: for each character its readings,
// the one a child meets first leading, and for each reading words ranked
// best first. It is read from a folder holding
//   characters.tsv  character<TAB>rank<TAB>readings, comma-separated<TAB>reviewed yes|no
//   words.tsv       character<TAB>reading<TAB>word<TAB>pinyin
// Lines starting with '#' and blank lines are left out.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/lessonmaker/lesson_row.h"

namespace shizi {

struct LexiconWord {
  std::string word;
  std::string pinyin;
  friend bool operator==(const LexiconWord&, const LexiconWord&) = default;
};

class Lexicon {
 public:
  // Nothing when a file cannot be read or a line is not of its form;
  // `why` then names the file and line, in Chinese.
  static std::optional<Lexicon> Read(const std::filesystem::path& folder, std::string* why);

  bool Contains(const std::string& character) const;
  // Empty for a character the lexicon lacks.
  const std::vector<std::string>& Readings(const std::string& character) const;
  const std::vector<LexiconWord>& Words(const std::string& character,
                                        const std::string& reading) const;
  // Whether a person has read the character's suggestions.
  bool IsReviewed(const std::string& character) const;

  // Adds entries as the files would (for tests and the reader).
  void AddCharacter(const std::string& character, std::vector<std::string> readings, bool reviewed);
  void AddWord(const std::string& character, const std::string& reading, LexiconWord word);

 private:
  struct Entry {
    std::vector<std::string> readings;
    bool reviewed = false;
    std::map<std::string, std::vector<LexiconWord>> words;  // by reading
  };
  std::map<std::string, Entry> entries_;
};

// A row as the maker suggests it: the character in `reading` (its first
// reading when empty) with that reading's best four words. A character the
// lexicon lacks gets an empty row for the person to fill in: nothing is
// made up.
LessonRow SuggestedRow(const Lexicon& lexicon, const std::string& character,
                       const std::string& reading = {});

}  // namespace shizi
