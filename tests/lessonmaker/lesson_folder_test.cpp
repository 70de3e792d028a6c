// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/lesson_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <latch>
#include <thread>
#include <utility>

#include "file_size_limit.h"
#include "lexicon_fixture.h"
#include "own_mounts.h"
#include "platform/files/whole_file.h"
#include "platform/password/data_password.h"
#include "platform/store/store_contents.h"
#include "platform/text/text_codec.h"
#include "temporary_folder.h"
#include "tools/lessonmaker/lesson_from_text.h"
#include "tools/lessonmaker/lesson_shelf.h"
#include "tools/lessonmaker/menu_lesson.h"

namespace {

namespace fs = std::filesystem;
using shizi::LessonRow;
using shizi::testing::Row;
using shizi::testing::TemporaryFolder;
using shizi::testing::TestLexicon;

std::vector<LessonRow> Lesson(const char* text) {
  return shizi::LessonFromText(text, {}, TestLexicon()).rows;
}

std::string Bytes(const fs::path& file) {
  return shizi::ReadWholeFile(file.string(), 1 << 24).bytes;
}

// What the child program reads: the store's records, as UTF-8.
std::vector<std::vector<std::string>> Records(const fs::path& sz1) {
  const shizi::DataPassword password;
  const std::optional<shizi::StoreContents> store = shizi::ReadStoreFile(sz1, password.text());
  std::vector<std::vector<std::string>> records;
  if (!store) return records;
  for (const shizi::StoreRow& row : store->rows) {
    std::vector<std::string> record;
    for (const shizi::FieldValue& value : row)
      record.push_back(shizi::GbkToUtf8(std::get<std::string>(value)));
    records.push_back(record);
  }
  return records;
}

TEST(LessonFolder, WritesTheDataFileAndTextThatReadBackAsTheRows) {
  TemporaryFolder folder;
  const std::vector<LessonRow> rows = Lesson("爸长");
  std::vector<shizi::LessonVoiceChoice> voiced;
  const auto voices = [&voiced](const fs::path&, const std::vector<shizi::LessonVoiceChoice>& v) {
    voiced = v;
    return std::string();
  };
  ASSERT_EQ(shizi::WriteLessonFolder(folder.path(), rows, TestLexicon(), voices), "");

  std::vector<std::vector<std::string>> expected;
  for (const LessonRow& row : rows) expected.push_back(shizi::RowFields(row));
  EXPECT_EQ(Records(folder.path() / "sz1.sys"), expected);
  EXPECT_EQ(shizi::ReadLessonFolder(folder.path()).rows, rows);
  ASSERT_EQ(voiced.size(), 2u);
  EXPECT_EQ(voiced[1].character + voiced[1].reading, "长cháng");

  fs::remove(folder.path() / "lesson.tsv");
  EXPECT_EQ(shizi::ReadLessonFolder(folder.path()).rows, rows) << "read from sz1.sys alone";
}

TEST(LessonFolder, WritesNothingForRowsThatDoNotPass) {
  TemporaryFolder folder;
  const std::string problem = shizi::WriteLessonFolder(folder.path(), Lesson("爸妞"), TestLexicon(),
                                                       shizi::WriteNoLessonVoices);
  EXPECT_NE(problem.find("第 2 行：请填写“妞”的读音"), std::string::npos) << problem;
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(LessonFolder, RefusesASymbolicLinkAndWritesNothingBehindIt) {
  TemporaryFolder folder;
  fs::create_directory(folder.path() / "real");
  fs::create_directory_symlink(folder.path() / "real", folder.path() / "link");
  const std::string problem = shizi::WriteLessonFolder(folder.path() / "link", Lesson("爸"),
                                                       TestLexicon(), shizi::WriteNoLessonVoices);
  EXPECT_NE(problem.find("符号链接"), std::string::npos) << problem;
  EXPECT_TRUE(fs::is_empty(folder.path() / "real"));
}

TEST(LessonFolder, AVoiceFileThatCannotBeWrittenIsReported) {
  TemporaryFolder folder;
  const auto voices = [](const fs::path&, const std::vector<shizi::LessonVoiceChoice>&) {
    return std::string("声音库里没有 zhǎng 的录音");
  };
  EXPECT_EQ(shizi::WriteLessonFolder(folder.path(), Lesson("长"), TestLexicon(), voices),
            "声音库里没有 zhǎng 的录音");
}

// A write that fails keeps the lesson saved before, whole.
struct BrokenWrite {
  const char* name;
  bool ownMounts;
  void (*prepare)(const fs::path&);
  void (*breakFolder)(const fs::path&);
  const char* problemHolds;
};

void PrintTo(const BrokenWrite& c, std::ostream* out) { *out << c.name; }

class FailedWrite : public ::testing::TestWithParam<BrokenWrite> {
 protected:
  std::string WriteTwice(const fs::path& folder) {
    const std::vector<LessonRow> first = Lesson("爸妈");
    GetParam().prepare(folder);
    if (!shizi::WriteLessonFolder(folder, first, TestLexicon(), shizi::WriteNoLessonVoices).empty())
      return "the first write failed";
    const std::string data = Bytes(folder / "sz1.sys");
    GetParam().breakFolder(folder);
    std::string problem;
    {
      shizi::testing::FileSizeLimit limit(GetParam().ownMounts ? RLIM_INFINITY : 200);
      problem = shizi::WriteLessonFolder(folder, Lesson("长大小"), TestLexicon(),
                                         shizi::WriteNoLessonVoices);
    }
    if (problem.find(GetParam().problemHolds) == std::string::npos) return "said: " + problem;
    if (Bytes(folder / "sz1.sys") != data) return "sz1.sys changed";
    if (shizi::ReadLessonFolder(folder).rows != first) return "lesson.tsv changed";
    return "kept";
  }
};

TEST_P(FailedWrite, SaysWhyAndKeepsTheLessonSavedBefore) {
  TemporaryFolder folder;
  if (!GetParam().ownMounts) {
    EXPECT_EQ(WriteTwice(folder.path()), "kept");
    return;
  }
  const shizi::testing::ChildReport report =
      shizi::testing::RunWithOwnMounts([&] { return WriteTwice(folder.path()); });
  if (!report.ran)
    GTEST_SKIP() << "the system gives this test no mounts of its own: " << report.text;
  EXPECT_EQ(report.text, "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FailedWrite,
    ::testing::Values(BrokenWrite{"ReadOnly", true, [](const fs::path&) {},
                                  [](const fs::path& f) {
                                    if (!shizi::testing::MakeReadOnly(f))
                                      throw std::runtime_error("not read-only");
                                  },
                                  "不允许写入"},
                      BrokenWrite{"FullBeforeTheWrite", true,
                                  [](const fs::path& f) {
                                    if (!shizi::testing::MountSmallDisk(f, 5u << 20))
                                      throw std::runtime_error("no small disk");
                                  },
                                  [](const fs::path& f) {
                                    std::ofstream(f / "filler") << std::string(3u << 20, 'x');
                                  },
                                  "磁盘已满"},
                      BrokenWrite{"FullDuringTheWrite", false, [](const fs::path&) {},
                                  [](const fs::path&) {}, "写不成"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LessonShelf, ASecondMakerOnALessonIsToldAndDeleteWaitsForTheFirst) {
  TemporaryFolder home;
  const shizi::LessonShelf shelf(home.path() / "shizi" / "lessons");
  shizi::LessonShelf::Hold first = shelf.Take("我的名字");
  ASSERT_EQ(first.problem, "");
  ASSERT_EQ(shelf.Save("我的名字", Lesson("爸妈"), TestLexicon(), shizi::WriteNoLessonVoices), "");
  EXPECT_EQ(shelf.Names(), std::vector<std::string>{"我的名字"});
  EXPECT_EQ(fs::status(shelf.root()).permissions() & fs::perms::all, fs::perms::owner_all);

  const shizi::LessonShelf::Hold second = shelf.Take("我的名字");
  EXPECT_FALSE(second.lock);
  EXPECT_EQ(second.problem,
            "课程“我的名字”已在另一个课程编辑窗口里打开；请到那个窗口里编辑，或先把它关掉");
  EXPECT_FALSE(shelf.Delete("我的名字").empty());

  EXPECT_EQ(shelf.Rename("我的名字", "第一课"), "");
  EXPECT_FALSE(shelf.Take("第一课").lock) << "the lock moved with its folder";
  EXPECT_EQ(shizi::ReadLessonFolder(shelf.FolderOf("第一课")).rows, Lesson("爸妈"));
  first.lock.reset();
  EXPECT_EQ(shelf.Delete("第一课"), "");
  EXPECT_TRUE(shelf.Names().empty());
}

TEST(LessonShelf, RefusesNamesThatAreNoFolderOfItsOwnAndTakenNames) {
  TemporaryFolder home;
  const shizi::LessonShelf shelf(home.path());
  for (const char* bad : {"", "..", ".hidden", "a/b", "tab\there"}) {
    EXPECT_FALSE(shizi::LessonNameProblem(bad).empty()) << bad;
  }
  ASSERT_EQ(shelf.Take("一").problem, "");
  ASSERT_EQ(shelf.Take("二").problem, "");
  EXPECT_EQ(shelf.Rename("一", "二"), "已经有一课叫“二”了；请换一个名字");
}

// Whatever stands under the new name, the rename is refused and both stay.
TEST(LessonShelf, RenameNeverReplacesWhatHasTheNewName) {
  const std::pair<const char*, void (*)(const fs::path&)> kTaken[] = {
      {"an empty folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a file", [](const fs::path& p) { std::ofstream(p) << "mine"; }},
      {"a dangling link", [](const fs::path& p) { fs::create_symlink("nowhere", p); }},
  };
  for (const auto& [what, make] : kTaken) {
    TemporaryFolder home;
    const shizi::LessonShelf shelf(home.path());
    ASSERT_EQ(shelf.Take("一").problem, "");
    ASSERT_EQ(shelf.Save("一", Lesson("爸妈"), TestLexicon(), shizi::WriteNoLessonVoices), "");
    make(shelf.FolderOf("二"));
    EXPECT_EQ(shelf.Rename("一", "二"), "已经有一课叫“二”了；请换一个名字") << what;
    EXPECT_EQ(shizi::ReadLessonFolder(shelf.FolderOf("一")).rows, Lesson("爸妈")) << what;
    EXPECT_TRUE(fs::exists(fs::symlink_status(shelf.FolderOf("二")))) << what;
  }
}

// Makers that choose one new name at the same moment: one has it, every
// other is told the name is taken and keeps its lesson.
TEST(LessonShelf, OfMakersRenamingToOneNameAtOnceOneWins) {
  constexpr int kMakers = 6;
  constexpr int kRounds = 20;
  const std::string taken = "已经有一课叫“新课”了；请换一个名字";
  for (int round = 0; round < kRounds; ++round) {
    TemporaryFolder home;
    const shizi::LessonShelf shelf(home.path());
    for (int i = 0; i < kMakers; ++i) {
      const std::string name = "课" + std::to_string(i);
      ASSERT_EQ(shelf.Take(name).problem, "");
      ASSERT_EQ(shelf.Save(name, Lesson("爸妈"), TestLexicon(), shizi::WriteNoLessonVoices), "");
    }
    std::latch start(kMakers);
    std::vector<std::string> answers(kMakers);
    {
      std::vector<std::jthread> makers;
      for (int i = 0; i < kMakers; ++i) {
        makers.emplace_back([&, i] {
          start.arrive_and_wait();
          answers[i] = shelf.Rename("课" + std::to_string(i), "新课");
        });
      }
    }
    EXPECT_EQ(std::count(answers.begin(), answers.end(), ""), 1) << "round " << round;
    EXPECT_EQ(std::count(answers.begin(), answers.end(), taken), kMakers - 1) << "round " << round;
    EXPECT_EQ(shizi::ReadLessonFolder(shelf.FolderOf("新课")).rows, Lesson("爸妈"));
    EXPECT_EQ(shelf.Names().size(), static_cast<std::size_t>(kMakers)) << "no lesson was lost";
  }
}

}  // namespace

namespace {

TEST(MenuLesson, TakesTheLessonKeepsThePreviousOneAndRestoresTheBuiltIn) {
  TemporaryFolder folder;
  const fs::path lesson = folder.path() / "lesson";
  const fs::path user = folder.path() / "user";
  const fs::path shipped = folder.path() / "shipped.sys";
  fs::create_directory(lesson);
  std::ofstream(shipped) << "built-in";
  ASSERT_EQ(
      shizi::WriteLessonFolder(lesson, Lesson("爸长"), TestLexicon(), shizi::WriteNoLessonVoices),
      "");
  ASSERT_EQ(shizi::RestoreBuiltInLesson(shipped, user, shizi::WriteNoLessonVoices), "");
  EXPECT_EQ(Bytes(user / "sz1.sys"), "built-in");
  EXPECT_EQ(fs::status(user).permissions() & fs::perms::all, fs::perms::owner_all);

  std::vector<shizi::LessonVoiceChoice> voiced;
  fs::path voicedFolder;
  const auto voices = [&](const fs::path& f, const std::vector<shizi::LessonVoiceChoice>& v) {
    voicedFolder = f;
    voiced = v;
    return std::string();
  };
  ASSERT_EQ(shizi::MakeMenuLesson(lesson, user, voices), "");
  EXPECT_EQ(Bytes(user / "sz1.sys"), Bytes(lesson / "sz1.sys"));
  EXPECT_EQ(Bytes(user / "sz1.sys.previous"), "built-in");
  EXPECT_EQ(voicedFolder, user);
  ASSERT_EQ(voiced.size(), 2u);

  ASSERT_EQ(shizi::RestoreBuiltInLesson(shipped, user, voices), "");
  EXPECT_EQ(Bytes(user / "sz1.sys"), "built-in");
  EXPECT_EQ(Bytes(user / "sz1.sys.previous"), Bytes(lesson / "sz1.sys")) << "the lesson is kept";
  EXPECT_TRUE(voiced.empty()) << "the built-in lesson needs no voice file";
  EXPECT_NE(shizi::MakeMenuLesson(folder.path() / "unsaved", user, voices).find("还没有保存"),
            std::string::npos);
}

}  // namespace
