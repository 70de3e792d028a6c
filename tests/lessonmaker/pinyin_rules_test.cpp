// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/pinyin_rules.h"

#include <gtest/gtest.h>

namespace {

struct Good {
  const char* name;
  const char* text;
  shizi::Syllable syllable;
};

void PrintTo(const Good& c, std::ostream* out) { *out << c.name; }

class GoodSyllable : public ::testing::TestWithParam<Good> {};

TEST_P(GoodSyllable, IsReadAndWrittenBackAlike) {
  std::string why;
  const std::optional<shizi::Syllable> read = shizi::ReadSyllable(GetParam().text, &why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(*read, GetParam().syllable);
  EXPECT_EQ(shizi::MarkedSyllable(*read), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Syllables, GoodSyllable,
                         ::testing::Values(Good{"MarkOnA", "zhǎng", {"zhang", 3}},
                                           Good{"MarkOnEBeforeI", "gěi", {"gei", 3}},
                                           Good{"MarkOnOOfOu", "dòu", {"dou", 4}},
                                           Good{"MarkOnLastOfUi", "guì", {"gui", 4}},
                                           Good{"MarkOnLastOfIu", "liú", {"liu", 2}},
                                           Good{"UmlautWithMark", "lǜ", {"lv", 4}},
                                           Good{"UmlautNeutral", "nü", {"nv", 0}},
                                           Good{"Neutral", "ba", {"ba", 0}},
                                           Good{"Er", "èr", {"er", 4}},
                                           Good{"YuWithoutUmlaut", "yú", {"yu", 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Bad {
  const char* name;
  const char* text;
  const char* whyHolds;
};

void PrintTo(const Bad& c, std::ostream* out) { *out << c.name; }

class BadSyllable : public ::testing::TestWithParam<Bad> {};

TEST_P(BadSyllable, IsRefusedSayingWhy) {
  std::string why;
  EXPECT_FALSE(shizi::ReadSyllable(GetParam().text, &why));
  EXPECT_NE(why.find(GetParam().whyHolds), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Syllables, BadSyllable,
                         ::testing::Values(Bad{"Empty", "", "空"},
                                           Bad{"MarkOnWrongVowelOfIu", "lìu", "应写作“liù”"},
                                           Bad{"MarkOnIOfAi", "haǐ", "应写作“hǎi”"},
                                           Bad{"CapitalLetter", "Zhǎng", "应写作“zhǎng”"},
                                           Bad{"ToneDigit", "zhang3", "不用数字"},
                                           Bad{"TwoSyllables", "bà ba", "不是一个拼音音节"},
                                           Bad{"TwoMarks", "hǎó", "不是一个拼音音节"},
                                           Bad{"NoSuchSyllable", "gī", "不是普通话的音节"},
                                           Bad{"UmlautWhereUBelongs", "jǖ", "不是普通话的音节"},
                                           Bad{"NotLetters", "好", "不是一个拼音音节"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitSyllables, KeepsEmptySyllablesSoThatDoubleSpacesShow) {
  EXPECT_EQ(shizi::SplitSyllables("bà ba"), (std::vector<std::string>{"bà", "ba"}));
  EXPECT_EQ(shizi::SplitSyllables("bà  ba"), (std::vector<std::string>{"bà", "", "ba"}));
}

}  // namespace
