// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/han_text.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  const char* text;
  std::vector<std::string> characters;
  const char* noteHolds;  // "" when nothing may be noted
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class TakeHan : public ::testing::TestWithParam<Case> {};

TEST_P(TakeHan, KeepsFirstAppearancesInOrderAndNotesTheRest) {
  const shizi::HanCharacters han = shizi::TakeHanCharacters(GetParam().text);
  EXPECT_EQ(han.characters, GetParam().characters);
  if (*GetParam().noteHolds == '\0') {
    EXPECT_EQ(han.droppedNote, "");
  } else {
    EXPECT_NE(han.droppedNote.find(GetParam().noteHolds), std::string::npos) << han.droppedNote;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TakeHan,
    ::testing::Values(
        Case{"Plain", "爸妈", {"爸", "妈"}, ""},
        Case{"BlanksAreNotNoted", " 爸\n妈\t　", {"爸", "妈"}, ""},
        Case{"RepeatsNamedOnce", "妈妈爱我，我爱妈妈", {"妈", "爱", "我"}, "重复的字：“妈”、“我”"},
        Case{"PunctuationAndLatinNamed",
             "小猫，cat!",
             {"小", "猫"},
             "不是汉字的：“，”、“c”、“a”、“t”、“!”"},
        Case{"NoHan", "hello 123", {}, "不是汉字的"}, Case{"ExtensionB", "𠮷野", {"𠮷", "野"}, ""},
        Case{"NotUtf8", "\xB0\xD6\xC2\xE8", {}, "不是 UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TakeHan, NamesAtMostTwentyOfALongListOfLeftOutCharacters) {
  std::string text;
  for (char c = 'a'; c <= 'z'; ++c) text += c;
  const shizi::HanCharacters han = shizi::TakeHanCharacters(text + "人");
  EXPECT_EQ(han.characters, std::vector<std::string>{"人"});
  EXPECT_NE(han.droppedNote.find("“t”等"), std::string::npos) << han.droppedNote;
  EXPECT_EQ(han.droppedNote.find('u'), std::string::npos);
}

}  // namespace
