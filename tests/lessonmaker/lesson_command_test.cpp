// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shizi-lesson/lesson_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lexicon_fixture.h"
#include "platform/files/whole_file.h"
#include "platform/password/data_password.h"
#include "platform/store/store_contents.h"
#include "platform/text/text_codec.h"
#include "temporary_folder.h"
#include "tools/lessonmaker/han_text.h"

namespace {

namespace fs = std::filesystem;
using shizi::testing::TemporaryFolder;

struct CommandRun {
  int status = 0;
  std::string errors;
};

CommandRun Lesson(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "shizi-lesson");
  if (arguments.size() > 1 && arguments[1] != "export") {
    arguments.push_back("--lexicon");
    arguments.push_back(SHIZI_TEST_LEXICON);
  }
  std::ostringstream out, errors;
  const int status = shizi::RunLessonCommand(arguments, shizi::WriteNoLessonVoices, out, errors);
  return {status, errors.str()};
}

std::vector<std::string> FirstRecord(const fs::path& sz1) {
  const shizi::DataPassword password;
  const std::optional<shizi::StoreContents> store = shizi::ReadStoreFile(sz1, password.text());
  std::vector<std::string> record;
  if (!store || store->rows.empty()) return record;
  for (const shizi::FieldValue& value : store->rows[0])
    record.push_back(shizi::GbkToUtf8(std::get<std::string>(value)));
  return record;
}

TEST(LessonCommand, MakeWritesTheChosenReadingAndExportImportRoundTrips) {
  TemporaryFolder folder;
  const fs::path out = folder.path() / "课";
  const CommandRun made =
      Lesson({"make", "--out", out.string(), "--reading", "长=zhǎng", "长大，长大"});
  ASSERT_EQ(made.status, 0) << made.errors;
  EXPECT_NE(made.errors.find("重复的字"), std::string::npos) << "the note goes to stderr";
  EXPECT_EQ(FirstRecord(out / "sz1.sys"),
            (std::vector<std::string>{"长", "zhǎng", "长大", "生长", "班长", "校长", "zhǎng dà",
                                      "shēng zhǎng", "bān zhǎng", "xiào zhǎng"}));

  const fs::path tsv = folder.path() / "shared.tsv";
  ASSERT_EQ(Lesson({"export", out.string(), tsv.string()}).status, 0);
  const fs::path copy = folder.path() / "copy";
  const CommandRun imported = Lesson({"import", tsv.string(), "--out", copy.string()});
  ASSERT_EQ(imported.status, 0) << imported.errors;
  EXPECT_EQ(shizi::ReadWholeFile((copy / "lesson.tsv").string(), 1 << 20).bytes,
            shizi::ReadWholeFile(tsv.string(), 1 << 20).bytes);
}

struct Failure {
  const char* name;
  std::vector<std::string> arguments;  // OUT stands for the folder to write
  int status;
  const char* errorHolds;
};

void PrintTo(const Failure& c, std::ostream* out) { *out << c.name; }

class FailingCommand : public ::testing::TestWithParam<Failure> {};

TEST_P(FailingCommand, SaysWhyOnStderrAndLeavesNoFile) {
  TemporaryFolder folder;
  const fs::path out = folder.path() / "out";
  std::ofstream(folder.path() / "bad.tsv") << "长\tzhǎng\t长大\n";
  std::ofstream(folder.path() / "gbk.tsv") << "\xB3\xA4\n";
  std::vector<std::string> arguments;
  for (std::string argument : GetParam().arguments) {
    if (argument == "OUT") argument = out.string();
    if (argument.ends_with(".tsv")) argument = (folder.path() / argument).string();
    arguments.push_back(argument);
  }
  const CommandRun run = Lesson(arguments);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_NE(run.errors.find(GetParam().errorHolds), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FailingCommand,
    ::testing::Values(
        Failure{"NoHan", {"make", "--out", "OUT", "abc"}, 1, "文字里没有汉字"},
        Failure{"OutsideTheLexicon", {"make", "--out", "OUT", "爸妞"}, 1, "请填写“妞”的读音"},
        Failure{"NoSuchReading",
                {"make", "--out", "OUT", "--reading", "长=zhāng", "长"},
                1,
                "“长”没有读音 zhāng"},
        Failure{"TooFewWordsForAReading",
                {"make", "--out", "OUT", "--reading", "好=hào", "好"},
                1,
                "第 2 个词是空的"},
        Failure{"ReadingWithoutEquals",
                {"make", "--out", "OUT", "--reading", "长", "长"},
                2,
                "字=读音"},
        Failure{"NoOut", {"make", "长"}, 2, "--out"},
        Failure{"MissingFields", {"import", "bad.tsv", "--out", "OUT"}, 1, "应有 10 栏"},
        Failure{"WrongEncoding", {"import", "gbk.tsv", "--out", "OUT"}, 1, "不是 UTF-8"},
        Failure{"NoSuchFile", {"import", "none.tsv", "--out", "OUT"}, 1, "读不了"},
        Failure{"ExportOfNothing", {"export", "none", "OUT"}, 1, "没有能读的课程"},
        Failure{"UnknownCommand", {"frobnicate"}, 2, "用法"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LessonCommand, TenThousandCharactersOfTextAreRefusedWithNoFileLeft) {
  TemporaryFolder folder;
  std::string text;
  for (char32_t c = 0x4E00; c < 0x4E00 + 10000; ++c) text += shizi::Utf8Of(c);
  const CommandRun run = Lesson({"make", "--out", (folder.path() / "out").string(), text});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("有 10000 个不同的汉字"), std::string::npos)
      << run.errors.substr(0, 300);
  EXPECT_FALSE(fs::exists(folder.path() / "out"));
}

TEST(LessonCommand, AnExistingFolderKeepsItsLessonWhenTheNewOneFails) {
  TemporaryFolder folder;
  ASSERT_EQ(Lesson({"make", "--out", folder.path().string(), "爸妈"}).status, 0);
  const std::string before =
      shizi::ReadWholeFile((folder.path() / "sz1.sys").string(), 1 << 20).bytes;
  EXPECT_EQ(Lesson({"make", "--out", folder.path().string(), "爸妞"}).status, 1);
  EXPECT_EQ(shizi::ReadWholeFile((folder.path() / "sz1.sys").string(), 1 << 20).bytes, before);
  EXPECT_TRUE(fs::exists(folder.path() / "lesson.tsv"));
}

}  // namespace
