// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/row_check.h"

#include <gtest/gtest.h>

#include "lexicon_fixture.h"
#include "tools/curriculum/curriculum_file.h"

namespace {

using shizi::LessonRow;
using shizi::testing::Row;
using shizi::testing::TestLexicon;

// Everything the built-in curriculum teaches is a lesson the maker accepts:
// its neutral tones and its spoken tones of 一 and 不 included.
TEST(RowCheck, PassesEveryRowOfTheCurriculum) {
  const auto lines = shizi::ReadCurriculumFile(SHIZI_CURRICULUM_PATH);
  ASSERT_TRUE(lines);
  const shizi::Lexicon none;
  std::vector<LessonRow> rows;
  for (const shizi::CurriculumLine& line : *lines) {
    ASSERT_EQ(line.fields.size(), shizi::kLessonFieldCount) << "line " << line.number;
    rows.push_back(shizi::RowFromFields(line.fields));
  }
  ASSERT_EQ(rows.size(), 400u);
  EXPECT_EQ(shizi::LessonProblem(rows, none), "");
}

LessonRow GoodRow() {
  return Row("长", "zhǎng", {"长大", "生长", "班长", "校长"},
             {"zhǎng dà", "shēng zhǎng", "bān zhǎng", "xiào zhǎng"});
}

struct Fault {
  const char* name;
  void (*spoil)(LessonRow&);
  const char* whyHolds;
};

void PrintTo(const Fault& f, std::ostream* out) { *out << f.name; }

class RowFault : public ::testing::TestWithParam<Fault> {};

TEST_P(RowFault, IsRefusedSayingWhyInChinese) {
  LessonRow row = GoodRow();
  ASSERT_EQ(shizi::CheckRow(row, TestLexicon()), "");
  GetParam().spoil(row);
  const std::string why = shizi::CheckRow(row, TestLexicon());
  EXPECT_NE(why.find(GetParam().whyHolds), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowFault,
    ::testing::Values(
        Fault{"NoCharacter", [](LessonRow& r) { r.character = ""; }, "请填写要学的字"},
        Fault{"TwoCharacters", [](LessonRow& r) { r.character = "长大"; }, "只能填一个汉字"},
        Fault{"NotHan", [](LessonRow& r) { r.character = "A"; }, "只能填一个汉字"},
        Fault{"OutsideGbk", [](LessonRow& r) { r.character = "𠮷"; }, "GBK 里没有这个字"},
        Fault{"NoReading", [](LessonRow& r) { r.reading = ""; }, "请填写“长”的读音"},
        Fault{"ReadingTheLexiconLacks", [](LessonRow& r) { r.reading = "zhāng"; },
              "“长”没有读音 zhāng；可选的读音：cháng、zhǎng"},
        Fault{"ReadingMisplacedMark", [](LessonRow& r) { r.reading = "zhanǧ"; }, "读音"},
        Fault{"EmptyWord", [](LessonRow& r) { r.words[2] = ""; }, "第 3 个词是空的"},
        Fault{"WordWithoutTheCharacter",
              [](LessonRow& r) {
                r.words[1] = "大小";
                r.wordPinyin[1] = "dà xiǎo";
              },
              "第 2 个词“大小”里没有“长”"},
        Fault{"WordInAnotherReading",
              [](LessonRow& r) {
                r.words[0] = "长短";
                r.wordPinyin[0] = "cháng duǎn";
              },
              "“长”读 cháng，不是本行的读音 zhǎng"},
        Fault{"WordWithLatin", [](LessonRow& r) { r.words[0] = "长A"; }, "只能由汉字组成"},
        Fault{"SyllableCount", [](LessonRow& r) { r.wordPinyin[0] = "zhǎngdà"; }, "1 个音节"},
        Fault{"EmptyPinyin", [](LessonRow& r) { r.wordPinyin[3] = ""; }, "拼音是空的"},
        Fault{"BadSyllableInWord", [](LessonRow& r) { r.wordPinyin[0] = "zhǎng dǜ"; },
              "不是普通话的音节"},
        Fault{"WordTwice",
              [](LessonRow& r) {
                r.words[3] = "长大";
                r.wordPinyin[3] = "zhǎng dà";
              },
              "第 4 个词“长大”和第 1 个词重复了"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RowCheck, SpokenTonesOfYiAndBuAreRequiredAndNeutralTonesAllowed) {
  const shizi::Lexicon none;
  EXPECT_EQ(shizi::CheckRow(Row("人", "rén", {"一个人", "好人", "人们", "大人"},
                                {"yí gè rén", "hǎo rén", "rén men", "dà rén"}),
                            none),
            "");
  EXPECT_NE(shizi::CheckRow(Row("人", "rén", {"一个人", "好人", "人们", "大人"},
                                {"yī gè rén", "hǎo rén", "rén men", "dà rén"}),
                            none)
                .find("要按口语读作 yí"),
            std::string::npos);
  EXPECT_NE(shizi::CheckRow(Row("好", "hǎo", {"不好", "好人", "你好", "好看"},
                                {"bú hǎo", "hǎo rén", "nǐ hǎo", "hǎo kàn"}),
                            none)
                .find("要按口语读作 bù"),
            std::string::npos);
  // The row's own character said lightly is the same reading.
  EXPECT_EQ(shizi::CheckRow(Row("爸", "bà", {"爸爸", "老爸", "爸妈", "阿爸"},
                                {"bà ba", "lǎo bà", "bà mā", "ā bà"}),
                            none),
            "");
}

TEST(RowCheck, ACharacterOutsideTheLexiconTakesAnyReadingOfMandarinButNothingMadeUp) {
  const LessonRow typed = Row("妞", "niū", {"妞妞", "小妞", "妞儿", "大妞"},
                              {"niū niu", "xiǎo niū", "niū ér", "dà niū"});
  EXPECT_EQ(shizi::CheckRow(typed, TestLexicon()), "");
  EXPECT_EQ(shizi::RowRemark(typed, TestLexicon()), "字库里没有这个字：请自己填写读音和四个词");
  EXPECT_EQ(shizi::RowRemark(Row("妈", "mā", {}, {}), TestLexicon()),
            "建议的词还没有经人审读，请看一遍");
  EXPECT_EQ(shizi::RowRemark(GoodRow(), TestLexicon()), "");
}

TEST(LessonProblem, NamesRepeatsEmptinessAndTheFirstFailingRow) {
  EXPECT_NE(shizi::LessonProblem({}, TestLexicon()).find("还没有字"), std::string::npos);
  const std::vector<LessonRow> twice{GoodRow(), GoodRow()};
  const std::vector<std::string> problems = shizi::CheckRows(twice, TestLexicon());
  EXPECT_EQ(problems[0], "");
  EXPECT_EQ(problems[1], "“长”在第 1 行已经有了；请删去一行");
  EXPECT_EQ(shizi::LessonProblem(twice, TestLexicon()),
            "有 1 行还不能保存。第 2 行：“长”在第 1 行已经有了；请删去一行");
  std::vector<LessonRow> many(shizi::kMaxLessonRows + 1, GoodRow());
  EXPECT_NE(shizi::LessonProblem(many, TestLexicon()).find("一课最多"), std::string::npos);
}

}  // namespace
