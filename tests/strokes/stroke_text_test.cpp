// SPDX-License-Identifier: GPL-3.0-or-later
// The committed text form of the stroke data and its packing: every
// curriculum character and nothing else, a notice that says where the data
// comes from and how it was changed, and a small packed file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "strokes/stroke_file.h"
#include "tools/shizi-strokes/stroke_text.h"
#include "tools/shizi-strokes/stroke_writer.h"

namespace shizi {
namespace {

std::string FileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StrokeText, CommittedDataHoldsTheCurriculumAndPacksSmall) {
  auto parsed = ParseStrokeText(FileText(SHIZI_STROKE_TEXT_PATH));
  ASSERT_TRUE(std::holds_alternative<StrokeLibrary>(parsed))
      << "line " << std::get<StrokeTextError>(parsed).line << ": "
      << std::get<StrokeTextError>(parsed).what;
  const StrokeLibrary& library = std::get<StrokeLibrary>(parsed);

  std::set<std::string> curriculum;
  std::istringstream rows(FileText(SHIZI_CURRICULUM_PATH));
  for (std::string row; std::getline(rows, row);) curriculum.insert(row.substr(0, row.find('\t')));
  std::set<std::string> drawn;
  for (const auto& [key, strokes] : library.characters) drawn.insert(key);
  EXPECT_EQ(drawn, curriculum);

  for (const char* words :
       {"Arphic Public License", "ARPHICPL.TXT", "hanzi-writer-data 2.0.1", "Changed by"})
    EXPECT_NE(library.notice.find(words), std::string::npos) << words;

  const std::vector<std::uint8_t> packed = WriteStrokeFile(library);
  EXPECT_LT(packed.size(), 512u * 1024u);
  const std::optional<StrokeLibrary> back = ReadStrokeFile(packed);
  ASSERT_TRUE(back) << "the reader refuses the committed data";
  EXPECT_EQ(back->characters, library.characters);
}

TEST(StrokeText, FaultsNameTheirLine) {
  const std::string good = "一\t1\tM 1 2 L 3 4 Z\t1,2 3,4\n";
  const struct {
    const char* name;
    std::string text;
    int line;
  } cases[] = {
      {"three fields", "# notice\n一\t1\tM 1 2 Z\n", 2},
      {"stroke numbers skip", good + "一\t3\tM 1 2 L 3 4 Z\t1,2\n", 2},
      {"first stroke not 1", "一\t2\tM 1 2 L 3 4 Z\t1,2\n", 1},
      {"relative command", good + "二\t1\tM 1 2 l 3 4 Z\t1,2\n", 2},
      {"command cut short", good + "二\t1\tM 1 2 Q 3 4 Z\t1,2\n", 2},
      {"fraction", good + "二\t1\tM 1 2.5 Z\t1,2\n", 2},
      {"median without comma", good + "二\t1\tM 1 2 Z\t1 2\n", 2},
  };
  for (const auto& c : cases) {
    auto parsed = ParseStrokeText(c.text);
    ASSERT_TRUE(std::holds_alternative<StrokeTextError>(parsed)) << c.name;
    EXPECT_EQ(std::get<StrokeTextError>(parsed).line, c.line) << c.name;
  }
  auto parsed = ParseStrokeText("# one\n# two\n" + good);
  ASSERT_TRUE(std::holds_alternative<StrokeLibrary>(parsed));
  EXPECT_EQ(std::get<StrokeLibrary>(parsed).notice, "one\ntwo");
  EXPECT_EQ(std::get<StrokeLibrary>(parsed).characters.at("一").at(0).median,
            (std::vector<StrokePoint>{{1, 2}, {3, 4}}));
}

}  // namespace
}  // namespace shizi
