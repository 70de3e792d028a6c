// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/lesson_draft.h"

#include <gtest/gtest.h>

#include <fstream>

#include "lexicon_fixture.h"
#include "temporary_folder.h"
#include "tools/lessonmaker/lesson_from_text.h"

namespace {

using shizi::LessonDraft;
using shizi::testing::TemporaryFolder;
using shizi::testing::TestLexicon;

std::vector<std::string> Characters(const LessonDraft& draft) {
  std::vector<std::string> characters;
  for (const shizi::LessonRow& row : draft.rows()) characters.push_back(row.character);
  return characters;
}

LessonDraft Draft(const char* text) {
  return LessonDraft(shizi::LessonFromText(text, {}, TestLexicon()).rows);
}

// A stray comma in a damaged lexicon's readings offers no blank reading.
TEST(Lexicon, LeavesOutEmptyReadings) {
  TemporaryFolder folder;
  std::ofstream(folder.path() / "characters.tsv")
      << "长\t120\t,cháng,,zhǎng,\tyes\n大\t12\t,\tno\n";
  std::ofstream(folder.path() / "words.tsv") << "长\tzhǎng\t生长\tshēng zhǎng\n";
  std::string why;
  const std::optional<shizi::Lexicon> lexicon = shizi::Lexicon::Read(folder.path(), &why);
  ASSERT_TRUE(lexicon) << why;
  EXPECT_EQ(lexicon->Readings("长"), (std::vector<std::string>{"cháng", "zhǎng"}));
  EXPECT_FALSE(lexicon->Contains("大"));
  EXPECT_EQ(shizi::SuggestedRow(*lexicon, "长", "zhǎng").words[0], "生长");
}

TEST(LessonFromText, SuggestsTheFirstReadingAndItsBestWordsAndHonoursAChosenOne) {
  const shizi::LessonFromTextResult made =
      shizi::LessonFromText("长大了！长", {{"长", "zhǎng"}}, TestLexicon());
  ASSERT_EQ(made.problem, "");
  ASSERT_EQ(made.rows.size(), 3u);
  EXPECT_EQ(made.rows[0].reading, "zhǎng");
  EXPECT_EQ(made.rows[0].words[0], "长大");
  EXPECT_EQ(made.rows[1].reading, "dà");
  EXPECT_EQ(made.rows[1].words, (std::array<std::string, 4>{"大人", "大小", "长大", "大家"}));
  EXPECT_EQ(made.rows[2], (shizi::LessonRow{"了", "", {}, {}})) << "nothing is made up";
  EXPECT_NE(made.note.find("重复的字：“长”"), std::string::npos);
}

TEST(LessonFromText, RefusesTextWithoutHanAndAReadingForACharacterNotInIt) {
  EXPECT_NE(shizi::LessonFromText("abc", {}, TestLexicon()).problem.find("没有汉字"),
            std::string::npos);
  EXPECT_NE(shizi::LessonFromText("大", {{"长", "zhǎng"}}, TestLexicon())
                .problem.find("文字里没有这个字"),
            std::string::npos);
}

TEST(LessonDraft, EditsUndoAndRedoInOrder) {
  LessonDraft draft = Draft("爸妈长大");
  const std::vector<shizi::LessonRow> start = draft.rows();
  EXPECT_FALSE(draft.IsModified());

  EXPECT_TRUE(draft.MoveRow(3, 0));
  EXPECT_EQ(Characters(draft), (std::vector<std::string>{"大", "爸", "妈", "长"}));
  EXPECT_TRUE(draft.DeleteRow(1));
  EXPECT_TRUE(draft.ChangeCell(0, shizi::RowColumn::Word, 2, "大象"));
  EXPECT_FALSE(draft.ChangeCell(0, shizi::RowColumn::Word, 2, "大象")) << "no change, no step";
  EXPECT_FALSE(draft.DeleteRow(9));
  EXPECT_TRUE(draft.IsModified());

  EXPECT_TRUE(draft.Undo());
  EXPECT_EQ(draft.rows()[0].words[2], "长大");
  EXPECT_TRUE(draft.Undo());
  EXPECT_TRUE(draft.Undo());
  EXPECT_EQ(draft.rows(), start);
  EXPECT_FALSE(draft.Undo());
  EXPECT_TRUE(draft.Redo());
  EXPECT_EQ(Characters(draft), (std::vector<std::string>{"大", "爸", "妈", "长"}));
  EXPECT_TRUE(draft.DeleteRow(0));
  EXPECT_FALSE(draft.CanRedo()) << "a new edit ends the redo";
  draft.MarkSaved();
  EXPECT_FALSE(draft.IsModified());
}

TEST(LessonDraft, ANewReadingBringsItsWordsAndFurtherWordsOfferTheRest) {
  LessonDraft draft = Draft("长");
  EXPECT_EQ(draft.rows()[0].reading, "cháng");
  EXPECT_EQ(shizi::FurtherWords(draft.rows()[0], TestLexicon()),
            (std::vector<shizi::LexiconWord>{{"长颈鹿", "cháng jǐng lù"}}));
  EXPECT_TRUE(draft.ReplaceWord(0, 1, {"长颈鹿", "cháng jǐng lù"}));
  EXPECT_EQ(draft.rows()[0].words[1], "长颈鹿");
  EXPECT_TRUE(draft.ChooseReading(0, "zhǎng", TestLexicon()));
  EXPECT_EQ(draft.rows()[0].words, (std::array<std::string, 4>{"长大", "生长", "班长", "校长"}));
  EXPECT_TRUE(draft.Undo());
  EXPECT_EQ(draft.rows()[0].words[1], "长颈鹿");
}

}  // namespace
