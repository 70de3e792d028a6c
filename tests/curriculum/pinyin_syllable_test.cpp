// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/curriculum/pinyin_syllable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace shizi {
namespace {

struct Row {
  const char* name;
  const char* marked;
  std::optional<std::string> numbered;
};

TEST(NumberedSyllable, FollowsTheRecordingNames) {
  const std::vector<Row> rows = {
      {"third tone", "zhǎng", "zhang3"},
      {"ü with tone mark", "lǜ", "lv4"},
      {"ü third tone", "nǚ", "nv3"},
      {"no mark is the neutral tone", "de", "de5"},
      {"second tone", "ér", "er2"},
      {"plain ü, mark on e", "lüè", "lve4"},
      {"first tone", "mā", "ma1"},
      {"ju keeps u", "jǔ", "ju3"},
      {"mark on i of iu", "liù", "liu4"},
      {"decomposed caron", "zha\xCC\x8Cng", "zhang3"},
      {"decomposed ü and grave", "lu\xCC\x88\xCC\x80", "lv4"},
      {"capital letter", "Zhǎng", "zhang3"},
      {"blanks around", " hǎo\r", "hao3"},
      {"syllabic n", "ńg", "ng2"},
      {"already numbered", "lv4", "lv4"},
      {"numbered with ü", "lü4", "lv4"},
      {"numbered neutral", "ma5", "ma5"},
      {"empty", "", std::nullopt},
      {"two syllables", "zhǎng dà", std::nullopt},
      {"two readings", "hǎo/hào", std::nullopt},
      {"two tone marks", "mǎà", std::nullopt},
      {"mark and digit", "mǎ3", std::nullopt},
      {"tone digit out of range", "ma6", std::nullopt},
      {"digit inside", "m3a", std::nullopt},
      {"diaeresis not on u", "a\xCC\x88", std::nullopt},
      {"a Chinese character", "中", std::nullopt},
      {"invalid UTF-8", "m\xC3", std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(NumberedSyllable(row.marked), row.numbered) << row.name;
  }
}

}  // namespace
}  // namespace shizi
