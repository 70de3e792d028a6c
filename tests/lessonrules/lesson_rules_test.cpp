// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's rules over a table of label texts in place of real windows:
// they need no display, so they also run under every sanitizer. The same
// rules are tested through the real toolkit in tests/lesson.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "character_store.h"
#include "lesson/lesson.h"
#include "platform/fatal/fatal.h"
#include "platform/password/data_password.h"
#include "platform/text/text_codec.h"
#include "screens/main_window_names.h"
#include "temporary_folder.h"

namespace shizi::testing {
namespace {

namespace mw = main_window;

// Every control answers Text; a label never written reads empty, as a
// freshly laid out label does.
class TableWindows final : public ui::WindowProperties {
 public:
  ui::PropertyValue Read(std::string_view window, std::string_view control, int number) override {
    if (unloaded_.contains(std::string(window)) || number != ui::kText) return {};
    const auto it = texts_.find({std::string(window), std::string(control)});
    return it == texts_.end() ? std::string() : it->second;
  }
  bool Write(std::string_view window, std::string_view control, int number,
             const ui::PropertyValue& value) override {
    const auto* text = std::get_if<std::string>(&value);
    if (unloaded_.contains(std::string(window)) || number != ui::kText || !text) return false;
    texts_[{std::string(window), std::string(control)}] = *text;
    return true;
  }
  void Unload(std::string_view window) override { unloaded_[std::string(window)] = true; }

  std::string Label(std::string_view control) {
    const auto* text =
        std::get_if<std::string>(&texts_[{std::string(mw::kWindow), std::string(control)}]);
    return text ? GbkToUtf8(*text) : std::string();
  }
  bool Unloaded(std::string_view window) const { return unloaded_.contains(std::string(window)); }

 private:
  std::map<std::pair<std::string, std::string>, ui::PropertyValue> texts_;
  std::map<std::string, bool> unloaded_;
};

const std::vector<std::string> kFields = {"a1", "b1", "c1", "d1", "e1",
                                          "f1", "g1", "h1", "i1", "j1"};

Row CharacterRow(const std::string& c) {
  Row row{c, "pinyin-" + c};
  for (int i = 1; i <= 8; ++i) row.push_back("detail" + std::to_string(i) + "-" + c);
  return row;
}

struct Spoken {
  std::string text;         // UTF-8
  std::string pinyinShown;  // the pinyin label when speech was asked for
};

class LessonRules : public ::testing::Test {
 protected:
  void MakePageStore(const std::vector<std::string>& characters) {
    std::vector<Row> rows;
    for (const std::string& c : characters) rows.push_back(CharacterRow(c));
    WriteStoreFile("sz1.sys", std::string(DataPassword().text()), CharacterContents(kFields, rows));
  }
  std::array<std::string, 5> Page() {
    std::array<std::string, 5> page;
    for (int k = 0; k < 5; ++k) page[k] = windows_.Label(mw::kCharacterLabels[k]);
    return page;
  }

  TemporaryFolder folder_{TemporaryFolder::Enter::Yes};
  ScopedThrowingFatalHandler fatal_;
  RecordStore store_;
  TableWindows windows_;
  std::vector<Spoken> spoken_;
  Lesson lesson_{store_, windows_, {.startTextPl = [this](std::string_view text, int) {
                   spoken_.push_back({GbkToUtf8(text), windows_.Label(mw::kPinyinLabel)});
                   return std::uint64_t{0};
                 }}};
};

TEST_F(LessonRules, PagesFiveAtATimeAndBackToTheFirst) {
  MakePageStore({"一", "二", "三", "四", "五", "六", "七"});
  lesson_.PrepareWorkingCopy();
  lesson_.FillPage();
  EXPECT_EQ(Page(), (std::array<std::string, 5>{"一", "二", "三", "四", "五"}));
  lesson_.FillPage();
  EXPECT_EQ(Page(), (std::array<std::string, 5>{"六", "七", "", "", ""}));
  lesson_.ShowFirstPage();
  EXPECT_EQ(Page(), (std::array<std::string, 5>{"一", "二", "三", "四", "五"}));
}

TEST_F(LessonRules, SelectingShowsLargeSpeaksAndFillsTheDetailsInTheirOrder) {
  MakePageStore({"山", "水"});
  lesson_.PrepareWorkingCopy();
  lesson_.FillPage();
  struct Step {
    int label;
    const char* shown;
    const char* pinyinWhenSpoken;  // label 1 looks up first, the others speak first
  };
  const Step steps[] = {{1, "山", "pinyin-山"}, {2, "水", "pinyin-山"}, {1, "山", "pinyin-山"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    lesson_.SelectCharacterLabel(step.label);
    EXPECT_EQ(windows_.Label(mw::kDisplayLabel), step.shown);
    ASSERT_FALSE(spoken_.empty());
    EXPECT_EQ(spoken_.back().text, step.shown);
    EXPECT_EQ(spoken_.back().pinyinShown, step.pinyinWhenSpoken);
    const Row row = CharacterRow(step.shown);
    EXPECT_EQ(windows_.Label(mw::kPinyinLabel), row[1]);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(windows_.Label(mw::kWordLabels[i]), row[2 + i]);
      EXPECT_EQ(windows_.Label(mw::kWordPinyinLabels[i]), row[6 + i]);
    }
  }
}

TEST_F(LessonRules, ExitDeletesTheWorkingCopyAndClosesTheMainWindow) {
  MakePageStore({"山"});
  lesson_.PrepareWorkingCopy();
  lesson_.FillPage();
  ASSERT_TRUE(std::filesystem::exists("sz2.sys"));
  lesson_.ExitStep();
  EXPECT_FALSE(std::filesystem::exists("sz2.sys"));
  EXPECT_TRUE(std::filesystem::exists("sz1.sys"));
  EXPECT_TRUE(windows_.Unloaded(mw::kWindow));
}

}  // namespace
}  // namespace shizi::testing
