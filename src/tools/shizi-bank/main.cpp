// SPDX-License-Identifier: GPL-3.0-or-later
// shizi-bank: looks into and makes sound bank files, and names the
// recordings a bank is made from (for the generator of the recordings).
//   shizi-bank dump FILE
//   shizi-bank build OUT [CURRICULUM_TSV RECORDINGS_DIR [LEXICON_TSV]]
//   shizi-bank syllables TSV...
//   shizi-bank numbered PINYIN...
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "readaloud/bank/bank_tables.h"
#include "readaloud/bank/byte_source.h"
#include "tools/curriculum/curriculum_syllables.h"
#include "tools/curriculum/pinyin_syllable.h"
#include "tools/shizi-bank/bank_build.h"
#include "tools/shizi-bank/bank_dump.h"

namespace {

int Usage() {
  std::cerr << "usage: shizi-bank dump FILE\n"
               "       shizi-bank build OUT [CURRICULUM_TSV RECORDINGS_DIR [LEXICON_TSV]]\n"
               "       shizi-bank syllables TSV...    the recordings the files' readings need\n"
               "       shizi-bank numbered PINYIN...  each syllable as its recording is named\n";
  return 2;
}

// One name a line, sorted, each once.
int Syllables(const std::vector<std::string>& files) {
  std::string error;
  const std::optional<std::set<std::string>> syllables = shizi::CurriculumSyllables(files, &error);
  if (!syllables) {
    std::cerr << "shizi-bank syllables: " << error << "\n";
    return 1;
  }
  for (const std::string& syllable : *syllables) std::cout << syllable << "\n";
  return std::cout.flush() ? 0 : 1;
}

// One name a line, in the order given.
int Numbered(const std::vector<std::string>& pinyin) {
  std::string names;
  for (const std::string& marked : pinyin) {
    const std::optional<std::string> name = shizi::NumberedSyllable(marked);
    if (!name) {
      std::cerr << "shizi-bank numbered: \"" << marked << "\" is not one pinyin syllable\n";
      return 1;
    }
    names += *name + "\n";
  }
  std::cout << names;
  return std::cout.flush() ? 0 : 1;
}

int Dump(const std::string& path) {
  shizi::FileByteSource source(path);
  if (!source.isOpen()) {
    std::cerr << "shizi-bank: cannot open " << path << "\n";
    return 1;
  }
  std::string text = shizi::FormatBankDump(shizi::ReadBankArchive(source));
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string command = argv[1];
  if (command == "dump" && argc == 3) return Dump(argv[2]);
  const std::vector<std::string> rest(argv + 2, argv + argc);
  if (command == "syllables" && !rest.empty()) return Syllables(rest);
  if (command == "numbered" && !rest.empty()) return Numbered(rest);
  if (command == "build" && argc == 3) {
    return shizi::RunBankBuild(argv[2], "data/characters.tsv", "data/digits.tsv", "data/recordings",
                               "data/lexicon/characters.tsv");
  }
  if (command == "build" && (argc == 5 || argc == 6)) {
    // The digits' readings lie beside the curriculum.
    const std::string digits =
        (std::filesystem::path(argv[3]).parent_path() / "digits.tsv").string();
    return shizi::RunBankBuild(argv[2], argv[3], digits, argv[4], argc == 6 ? argv[5] : "");
  }
  return Usage();
}
