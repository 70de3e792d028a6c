// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's rules over a fake main window: they need no display, so they
// also run under every sanitizer. The same rules are tested through the
// real screens and toolkit in tests/lesson.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "character_store.h"
#include "fake_main_window.h"
#include "lesson/lesson.h"
#include "own_mounts.h"
#include "platform/fatal/fatal.h"
#include "platform/password/data_password.h"
#include "platform/text/text_codec.h"
#include "temporary_folder.h"

namespace shizi::testing {
namespace {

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
    for (int k = 0; k < 5; ++k) page[k] = GbkToUtf8(window_.page[k]);
    return page;
  }

  TemporaryFolder folder_{TemporaryFolder::Enter::Yes};
  ScopedThrowingFatalHandler fatal_;
  RecordStore store_;
  FakeMainWindow window_;
  std::vector<Spoken> spoken_;
  std::vector<std::string> told_;  // the characters the lesson said it showed, UTF-8
  Lesson lesson_{store_,
                 window_,
                 {.startTextPl =
                      [this](std::string_view text, int) {
                        spoken_.push_back({GbkToUtf8(text), GbkToUtf8(window_.details.pinyin)});
                        return std::uint64_t{0};
                      }},
                 [this](const std::string& character) { told_.push_back(GbkToUtf8(character)); }};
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
    EXPECT_EQ(GbkToUtf8(window_.character), step.shown);
    ASSERT_FALSE(spoken_.empty());
    EXPECT_EQ(spoken_.back().text, step.shown);
    EXPECT_EQ(spoken_.back().pinyinShown, step.pinyinWhenSpoken);
    const Row row = CharacterRow(step.shown);
    EXPECT_EQ(GbkToUtf8(window_.details.pinyin), row[1]);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(GbkToUtf8(window_.details.words[i]), row[2 + i]);
      EXPECT_EQ(GbkToUtf8(window_.details.wordPinyins[i]), row[6 + i]);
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
  EXPECT_TRUE(window_.closed);
}

// The pencil's drawing learns from the lesson, not from the window, that
// the grid shows another character; a selection of the same one is said
// too, and the drawing decides.
TEST_F(LessonRules, EverySelectionSaysWhichCharacterTheGridShows) {
  MakePageStore({"山", "水"});
  lesson_.PrepareWorkingCopy();
  lesson_.FillPage();
  EXPECT_TRUE(told_.empty()) << "a page fill changes no grid";
  for (int k : {2, 2, 1, 5}) lesson_.SelectCharacterLabel(k);
  EXPECT_EQ(told_, (std::vector<std::string>{"水", "水", "山", ""}));
  lesson_.SpeakDisplay();
  lesson_.LookUpCharacter();
  EXPECT_EQ(told_.size(), 4u) << "speaking and looking up leave the grid as it is";
}

// What makes a save fail, done between a save that works and the one that
// fails; `prepare` comes first of all, before the data file is made.
struct FailedSave {
  const char* name;
  bool ownMounts;
  std::function<void(const std::filesystem::path&)> prepare, breakFolder;
  std::string cause;
  bool earlierPageKept;
};

void PrintTo(const FailedSave& c, std::ostream* os) { *os << c.name; }

class SaveFailure : public LessonRules, public ::testing::WithParamInterface<FailedSave> {
 protected:
  // Saves the second page, breaks the folder, saves the third: what the
  // failed save says, and the page the open-saved button then shows.
  std::string SaveTwiceAndOpen() {
    const FailedSave& c = GetParam();
    c.prepare(folder_.path());
    MakePageStore({"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "上", "下"});
    lesson_.PrepareWorkingCopy();
    lesson_.FillPage();
    lesson_.FillPage();
    if (lesson_.SavePage()) return "the first save failed";
    lesson_.FillPage();
    c.breakFolder(folder_.path());
    const std::optional<std::string> said = lesson_.SavePage();
    lesson_.OpenSavedPage();
    std::string shown;
    for (const std::string& label : Page()) shown += label;
    return said.value_or("nothing said") + "\n" + shown;
  }
};

TEST_P(SaveFailure, SaysWhyAndKeepsThePageSavedBefore) {
  const FailedSave& c = GetParam();
  const std::string expected =
      "这一页没能保存在文件夹“" + folder_.path().string() + "”中：" + c.cause + "。" +
      (c.earlierPageKept ? "原来保存的那一页还在。\n六七八九十" : "\n一二三四五");
  if (!c.ownMounts) {
    EXPECT_EQ(SaveTwiceAndOpen(), expected);
    return;
  }
  const ChildReport report = RunWithOwnMounts([this] { return SaveTwiceAndOpen(); });
  if (!report.ran)
    GTEST_SKIP() << "the system gives this test no mounts of its own: " << report.text;
  EXPECT_EQ(report.text, expected);
}

using Folder = const std::filesystem::path&;

INSTANTIATE_TEST_SUITE_P(
    LessonRules, SaveFailure,
    ::testing::Values(FailedSave{.name = "ReadOnlyFolder",
                                 .ownMounts = true,
                                 .prepare = [](Folder) {},
                                 .breakFolder =
                                     [](Folder folder) {
                                       if (!MakeReadOnly(folder))
                                         throw std::runtime_error("not read-only");
                                     },
                                 .cause = "这个文件夹不允许写入",
                                 .earlierPageKept = true},
                      FailedSave{.name = "FullDisk",
                                 .ownMounts = true,
                                 .prepare =
                                     [](Folder folder) {
                                       if (!MountSmallDisk(folder, 1 << 20))
                                         throw std::runtime_error("no disk");
                                     },
                                 .breakFolder = [](Folder) { FillDisk("filler"); },
                                 .cause = "磁盘已满",
                                 .earlierPageKept = true},
                      FailedSave{.name = "FolderNamedLikeTheFile",
                                 .ownMounts = false,
                                 .prepare = [](Folder) {},
                                 .breakFolder =
                                     [](Folder) {
                                       std::filesystem::remove("saved-page.txt");
                                       std::filesystem::create_directory("saved-page.txt");
                                     },
                                 .cause = "那里已有一个名为 saved-page.txt 的文件夹",
                                 .earlierPageKept = false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shizi::testing
