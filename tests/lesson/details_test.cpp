// SPDX-License-Identifier: GPL-3.0-or-later
// Selecting a character: the display label, speech, and the details found
// in the working copy.
#include "platform/text/text_codec.h"
#include "tests/lesson/lesson_fixture.h"

namespace shizi::testing {
namespace {

using Details = std::array<std::string, 9>;

Details DetailsOf(const Row& row) {
  // Pinyin, four words, four word pinyins: fields b to j.
  Details d;
  for (int i = 0; i < 9; ++i) d[i] = row[1 + i];
  return d;
}

std::vector<Row> ThreeWithRepeat() {
  return {CharacterRow("大", "-first"), CharacterRow("小"), CharacterRow("大", "-second")};
}

TEST_F(LessonTest, ClickingACharacterShowsItLargeSpeaksItAndShowsItsDetails) {
  MakeStoreFile("sz1.sys", PageStoreFields(), {CharacterRow("山"), CharacterRow("水")});
  Start();
  ClickCharacter(2);
  EXPECT_EQ(Label("透明标签被显示"), "水");
  EXPECT_EQ(DetailLabels(), DetailsOf(CharacterRow("水")));
  ASSERT_EQ(spoken_.size(), 1u);
  EXPECT_EQ(spoken_[0].text, "水");
  EXPECT_EQ(spoken_[0].speed, 50);
  EXPECT_EQ(store_.RecordCount(), 0) << "no store is current after a lookup";
}

TEST_F(LessonTest, TheLastMatchingRecordWinsWhicheverLabelWasClicked) {
  MakeStoreFile("sz1.sys", PageStoreFields(), ThreeWithRepeat());
  Start();
  for (int label : {1, 3}) {
    ClickCharacter(2);  // something else in between
    ClickCharacter(label);
    EXPECT_EQ(DetailLabels(), DetailsOf(CharacterRow("大", "-second"))) << "label " << label;
  }
}

TEST_F(LessonTest, ReadingsOfAPlankAreTheLookupsPinyinAndShowNothing) {
  MakeStoreFile("sz1.sys", PageStoreFields(), ThreeWithRepeat());
  Start();
  const auto gbk = [](const char* utf8) { return Utf8ToGbk(utf8).value(); };
  const std::array<std::string, kPageSize> readings =
      lesson_.ReadingsOf({gbk("小"), gbk("大"), "", gbk("无"), gbk("小")});
  EXPECT_EQ(GbkToUtf8(readings[0]), "pinyin-小");
  EXPECT_EQ(GbkToUtf8(readings[1]), "pinyin-大-second") << "the last match, as a click shows";
  EXPECT_EQ(readings[2], "");
  EXPECT_EQ(readings[3], "") << "no record of it";
  EXPECT_EQ(GbkToUtf8(readings[4]), "pinyin-小");
  EXPECT_EQ(Label("透明标签拼音"), "");
  EXPECT_TRUE(spoken_.empty());
  EXPECT_EQ(store_.RecordCount(), 0) << "no store is current after it";
}

TEST_F(LessonTest, LabelOneLooksUpBeforeSpeakingTheOthersSpeakFirst) {
  MakeStoreFile("sz1.sys", PageStoreFields(), {CharacterRow("山"), CharacterRow("水")});
  Start();
  ClickCharacter(1);
  ClickCharacter(2);
  ASSERT_EQ(spoken_.size(), 2u);
  EXPECT_EQ(spoken_[0].pinyinShown, "pinyin-山") << "label 1: details shown before speech";
  EXPECT_EQ(spoken_[1].pinyinShown, "pinyin-山") << "label 2: speech before the lookup";
  EXPECT_EQ(Label("透明标签拼音"), "pinyin-水");
}

TEST_F(LessonTest, EmptyCharacterLabelEmptiesTheDisplayAndKeepsTheDetails) {
  MakeStoreFile("sz1.sys", PageStoreFields(), {CharacterRow("山")});
  Start();
  ClickCharacter(1);
  ClickCharacter(4);  // past the end of the data
  EXPECT_EQ(Label("透明标签被显示"), "");
  EXPECT_EQ(DetailLabels(), DetailsOf(CharacterRow("山")));
  ASSERT_EQ(spoken_.size(), 2u);
  EXPECT_EQ(spoken_[1].text, "");
}

TEST_F(LessonTest, EmptyCharacterLabelShowsTheRecordWithAnEmptyCharacter) {
  Row blank = CharacterRow("", "blank");
  MakeStoreFile("sz1.sys", PageStoreFields(), {CharacterRow("山"), blank});
  Start();
  ClickCharacter(1);
  ClickCharacter(5);
  EXPECT_EQ(DetailLabels(), DetailsOf(blank));
}

TEST_F(LessonTest, PartlyEmptyWordFieldsEmptyTheirLabels) {
  Row sparse = CharacterRow("水");
  sparse[4] = sparse[5] = sparse[8] = sparse[9] = "";
  MakeStoreFile("sz1.sys", PageStoreFields(), {CharacterRow("山"), sparse});
  Start();
  ClickCharacter(1);
  ClickCharacter(2);
  EXPECT_EQ(DetailLabels(), DetailsOf(sparse));
}

TEST_F(LessonTest, DisplayLabelSpeaksAgainAndChangesNothing) {
  MakeStoreFile("sz1.sys", PageStoreFields(), {CharacterRow("山")});
  Start();
  ClickDisplay();
  ClickCharacter(1);
  const Details before = DetailLabels();
  ClickDisplay();
  ASSERT_EQ(spoken_.size(), 3u);
  EXPECT_EQ(spoken_[0].text, "") << "before the first selection";
  EXPECT_EQ(spoken_[2].text, "山");
  EXPECT_EQ(DetailLabels(), before);
  EXPECT_EQ(Label("透明标签被显示"), "山");
}

TEST_F(LessonTest, TwoQuickClicksAskForTwoSpeechesWithTheSameDetails) {
  MakeStoreFile("sz1.sys", PageStoreFields(), {CharacterRow("山")});
  Start();
  ClickCharacter(1);
  const Details first = DetailLabels();
  ClickCharacter(1);
  EXPECT_EQ(spoken_.size(), 2u);
  EXPECT_EQ(DetailLabels(), first);
}

TEST_F(LessonTest, LookupWithoutAWorkingCopyAfterALookupKeepsTheDetails) {
  MakeStoreFile("sz1.sys", PageStoreFields(), {CharacterRow("山"), CharacterRow("水")});
  Start();
  ClickCharacter(1);
  std::filesystem::remove("sz2.sys");
  ClickCharacter(2);  // no store is current: nothing is read
  EXPECT_EQ(Label("透明标签被显示"), "水");
  EXPECT_EQ(DetailLabels(), DetailsOf(CharacterRow("山")));
}

}  // namespace
}  // namespace shizi::testing
