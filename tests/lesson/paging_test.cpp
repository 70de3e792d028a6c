// SPDX-License-Identifier: GPL-3.0-or-later
// Paging through the character data five at a time, and the working copy.
#include <functional>

#include "tests/lesson/lesson_fixture.h"

namespace shizi::testing {
namespace {

using Page = std::array<std::string, 5>;
const std::vector<std::string> kTwelve = {"一", "二", "三", "四", "五", "六",
                                          "七", "八", "九", "十", "上", "下"};

std::vector<Row> Rows(const std::vector<std::string>& characters) {
  std::vector<Row> rows;
  for (const std::string& c : characters) rows.push_back(CharacterRow(c));
  return rows;
}

TEST_F(LessonTest, TwelveRecordsPageForwardAndBackToTheFirstPage) {
  MakeStoreFile("sz1.sys", PageStoreFields(), Rows(kTwelve));
  struct Step {
    const char* event;
    std::function<void()> act;
    Page shown;
  };
  const Page first{"一", "二", "三", "四", "五"};
  const Page second{"六", "七", "八", "九", "十"};
  const std::vector<Step> steps = {
      {"start-up", [&] { Start(); }, first},
      {"next page", [&] { NextPage(); }, second},
      {"next page to the last", [&] { NextPage(); }, {"上", "下", "", "", ""}},
      {"next page past the end", [&] { NextPage(); }, {"", "", "", "", ""}},
      {"next page again past the end", [&] { NextPage(); }, {"", "", "", "", ""}},
      {"previous page", [&] { PreviousPage(); }, first},
      {"select a character", [&] { ClickCharacter(2); }, first},
      {"next page after a selection", [&] { NextPage(); }, second},
      {"previous page right after a selection",
       [&] {
         ClickCharacter(3);
         PreviousPage();
       },
       first},
      {"previous page on the first page", [&] { PreviousPage(); }, first},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(PageLabels(), step.shown) << step.event;
  }
}

struct CountCase {
  const char* name;
  std::vector<std::string> characters;
  std::vector<Page> pages;  // start-up, then each next page
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class PageCountTest : public LessonTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PageCountTest, PagesArePaddedWithEmptyLabels) {
  const CountCase& c = GetParam();
  MakeStoreFile("sz1.sys", PageStoreFields(), Rows(c.characters));
  Start();
  EXPECT_EQ(PageLabels(), c.pages[0]) << "first page";
  for (std::size_t i = 1; i < c.pages.size(); ++i) {
    NextPage();
    EXPECT_EQ(PageLabels(), c.pages[i]) << "page " << i + 1;
  }
  PreviousPage();
  EXPECT_EQ(PageLabels(), c.pages[0]) << "back to the first page";
}

const Page kEmpty{"", "", "", "", ""};
INSTANTIATE_TEST_SUITE_P(
    Lesson, PageCountTest,
    ::testing::Values(CountCase{"NoRecords", {}, {kEmpty, kEmpty}},
                      CountCase{"ExactlyFive",
                                {"一", "二", "三", "四", "五"},
                                {{"一", "二", "三", "四", "五"}, kEmpty}},
                      CountCase{"SevenRecords",
                                {"一", "二", "三", "四", "五", "六", "七"},
                                {{"一", "二", "三", "四", "五"}, {"六", "七", "", "", ""}, kEmpty}},
                      CountCase{"EmptyCharacterKeepsItsPlace",
                                {"一", "", "三", "四", "五", "六"},
                                {{"一", "", "三", "四", "五"}, {"六", "", "", "", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LessonTest, WorkingCopyHoldsTheRecordsUnderRenamedFieldsAndKeepsFurtherFields) {
  std::vector<std::string> fields = PageStoreFields();
  fields.push_back("k1");
  fields.push_back("note");
  std::vector<Row> rows;
  for (const char* c : {"山", "水", "火"}) {
    Row row = CharacterRow(c);
    row.push_back(std::string("extra-") + c);
    row.push_back(std::string("note-") + c);
    rows.push_back(row);
  }
  MakeStoreFile("sz1.sys", fields, rows);
  // A leftover from an earlier run, already renamed and with other content.
  std::vector<std::string> oldFields = {"a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2", "i2", "j2"};
  MakeStoreFile("sz2.sys", oldFields, {CharacterRow("旧")});

  lesson_.PrepareWorkingCopy();

  EXPECT_EQ(store_.RecordCount(), 0) << "no store left open or current";
  ASSERT_TRUE(store_.OpenStore("sz2.sys", TestPassword(), Access::Shared));
  ASSERT_EQ(store_.RecordCount(), 3);
  const std::vector<std::string> renamed = {"a2", "b2", "c2", "d2", "e2", "f2",
                                            "g2", "h2", "i2", "j2", "k1", "note"};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t f = 0; f < renamed.size(); ++f)
      EXPECT_EQ(StoredText(store_.ReadField(renamed[f])), rows[r][f])
          << "record " << r + 1 << " " << renamed[f];
    store_.SkipRecords();
  }
  store_.CloseStore();
}

}  // namespace
}  // namespace shizi::testing
