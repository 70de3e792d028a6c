// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the reader of the lexicon the maker suggests from.
// The input is the two files of a lexicon folder, characters.tsv before the
// first form feed and words.tsv after it. Besides crashes, leaks and
// undefined behaviour it stops when a suggestion strays from the lexicon:
// a reading the character does not have, or a word the reading does not
// list.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tools/lessonmaker/lexicon.h"
#include "tools/lessonmaker/row_check.h"

namespace {

using namespace shizi;
namespace fs = std::filesystem;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "lexicon reader invariant broken: %s\n", what);
  std::abort();
}

// One folder for the run; each input overwrites its two files.
const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string name = (fs::temp_directory_path() / "shizi-fuzz-lexicon-XXXXXX").string();
    Check(mkdtemp(name.data()) != nullptr, "no temporary folder");
    std::atexit([] {
      std::error_code error;
      fs::remove_all(Folder(), error);
    });
    return fs::path(name);
  }();
  return folder;
}

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

// The first cell of each line of the characters file: what the maker
// would be asked to suggest for.
std::vector<std::string> FirstCells(std::string_view text) {
  std::vector<std::string> cells;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    cells.emplace_back(line.substr(0, std::min(line.find('\t'), line.size())));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min(input.find('\f'), input.size());
  const std::string_view characters = input.substr(0, split);
  Write(Folder() / "characters.tsv", characters);
  Write(Folder() / "words.tsv", input.substr(std::min(split + 1, input.size())));

  std::string why;
  const std::optional<Lexicon> lexicon = Lexicon::Read(Folder(), &why);
  if (!lexicon) {
    Check(!why.empty(), "refused without a reason");
    return 0;
  }
  for (const std::string& character : FirstCells(characters)) {
    const std::vector<std::string>& readings = lexicon->Readings(character);
    for (const std::string& reading : readings) {
      const LessonRow row = SuggestedRow(*lexicon, character, reading);
      Check(row.reading == reading, "suggested another reading");
      const std::vector<LexiconWord>& words = lexicon->Words(character, reading);
      for (std::size_t i = 0; i < kLessonWordCount && i < words.size(); ++i) {
        Check(row.words[i] == words[i].word && row.wordPinyin[i] == words[i].pinyin,
              "suggested a word the reading does not list");
      }
      CheckRow(row, *lexicon);
      RowRemark(row, *lexicon);
    }
  }
  return 0;
}
