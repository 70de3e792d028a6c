// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/curriculum/curriculum_syllables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "temporary_folder.h"

namespace shizi {
namespace {

struct SyllablesCase {
  const char* name;
  // The files a.tsv, b.tsv, ... by their contents; none: no such file.
  std::vector<std::optional<std::string>> files;
  std::optional<std::set<std::string>> syllables;
  std::string error;  // part of the message when there are none
};

void PrintTo(const SyllablesCase& row, std::ostream* out) { *out << row.name; }

class CurriculumSyllablesOf : public ::testing::TestWithParam<SyllablesCase> {};

TEST_P(CurriculumSyllablesOf, Files) {
  const testing::TemporaryFolder folder(testing::TemporaryFolder::Enter::Yes);
  std::vector<std::string> paths;
  for (const std::optional<std::string>& contents : GetParam().files) {
    paths.push_back(std::string(1, static_cast<char>('a' + paths.size())) + ".tsv");
    if (contents) std::ofstream(paths.back(), std::ios::binary) << *contents;
  }
  std::string error;
  EXPECT_EQ(CurriculumSyllables(paths, &error), GetParam().syllables);
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurriculumSyllablesOf,
    ::testing::Values(
        SyllablesCase{"EachOnceSortedAcrossFiles",
                      {"长\tcháng\t长短\n绿\tlǜ\n\n", "一\tyī\n的\tde\n长\tcháng\n"},
                      std::set<std::string>{"chang2", "de5", "lv4", "yi1"}},
        SyllablesCase{"NoFiles", {}, std::set<std::string>{}},
        SyllablesCase{"NoPinyinField", {"长\tcháng\n绿\n"}, std::nullopt, "a.tsv:2"},
        SyllablesCase{
            "NotOneSyllable", {"一\tyī\n", "\n长\tcháng duǎn\n"}, std::nullopt, "b.tsv:2"},
        SyllablesCase{
            "MissingFile", {"一\tyī\n", std::nullopt}, std::nullopt, "cannot read b.tsv"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shizi
