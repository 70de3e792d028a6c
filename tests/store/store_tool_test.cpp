// SPDX-License-Identifier: GPL-3.0-or-later
// The shizi-store tool, run as the build runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <ostream>

#include <cstdlib>
#include <filesystem>

#include "platform/password/data_password.h"
#include "store_test_folder.h"

namespace shizi::testing {
namespace {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Runs the tool in the current folder with `arguments` (shell words) and
// `input` on its standard input.
ToolRun RunTool(const std::string& arguments, const std::string& input = "") {
  WriteBytes("input.tsv", input);
  const std::string command = std::string("\"") + SHIZI_STORE_TOOL + "\" " + arguments +
                              " < input.tsv > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes("out.txt"),
              ReadBytes("err.txt")};
  std::filesystem::remove("input.tsv");
  std::filesystem::remove("out.txt");
  std::filesystem::remove("err.txt");
  return run;
}

using StoreTool = StoreTestFolder;

TEST_F(StoreTool, CreateAndDumpRoundTripChineseTextsAndIntegers) {
  const std::string rows =
      "字\tzì\t汉字\t12\n"
      "\t\t\t-7\r\n"  // empty texts, and a line ended the Windows way
      "大\tdà\t大人\t0\n";
  ASSERT_EQ(RunTool("create sz1.sys a1,b1,c1,n:int", rows).status, 0);

  const ToolRun dump = RunTool("dump sz1.sys");
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.out,
            "a1:text\tb1:text\tc1:text\tn:int\n"
            "字\tzì\t汉字\t12\n"
            "\t\t\t-7\n"
            "大\tdà\t大人\t0\n");

  // Stored as GBK under the build's data password.
  const DataPassword password;
  const std::optional<StoreContents> contents = ReadStoreFile("sz1.sys", password.text());
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->rows[0][0], FieldValue(std::string("\xD7\xD6")));
  EXPECT_EQ(contents->rows[0][3], FieldValue(std::int64_t{12}));
  EXPECT_EQ(contents->fields[3], (FieldSpec{"n", FieldType::Integer}));
}

TEST_F(StoreTool, EmptyInputMakesAStoreWithoutRecords) {
  ASSERT_EQ(RunTool("create empty.sys a1,b1").status, 0);
  const ToolRun dump = RunTool("dump empty.sys");
  EXPECT_EQ(dump.status, 0);
  EXPECT_EQ(dump.out, "a1:text\tb1:text\n");
}

// The character data file the build makes: the ten fields of a character
// record, all text, in the page store's names.
TEST_F(StoreTool, CreateCharactersMakesTheCharacterDataFileFields) {
  const std::string row = "字\tzì\t汉字\t写字\t字母\t生字\thàn zì\txiě zì\tzì mǔ\tshēng zì\n";
  ASSERT_EQ(RunTool("create-characters sz1.sys", row).status, 0);
  const ToolRun dump = RunTool("dump sz1.sys");
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.out,
            "a1:text\tb1:text\tc1:text\td1:text\te1:text\tf1:text\tg1:text\th1:text\ti1:text\t"
            "j1:text\n" +
                row);

  EXPECT_NE(RunTool("create-characters short.sys", "字\tzì\n").status, 0);
  EXPECT_FALSE(std::filesystem::exists("short.sys"));
}

struct BadInputCase {
  const char* name;
  const char* fields;
  std::string rows;
  const char* message;  // part of what stderr must say
};

void PrintTo(const BadInputCase& row, std::ostream* out) { *out << row.name; }

const BadInputCase kBadInputs[] = {
    {"TextInIntegerField", "a1,n:int", "字\t1\n大\tabc\n", "line 2"},
    {"EmptyIntegerCell", "a1,n:int", "字\t\n", "line 1"},
    {"IntegerOutOfRange", "n:int", "99999999999999999999\n", "line 1"},
    {"CharacterWithoutGbkForm", "a1", "字\n\xC7\xB9\n", "line 2"},  // ǹ
    {"Emoji", "a1", "\xF0\x9F\x98\x80\n", "line 1"},
    {"InvalidUtf8", "a1", "\xFF\xFE\n", "line 1"},
    {"TooFewCells", "a1,b1,c1", "a\tb\tc\na\tb\n", "line 2"},
    {"TooManyCells", "a1", "a\tb\n", "line 1"},
    {"FieldNameTooLong", "a1,abcdefghijklmnopq", "", "16 bytes"},
    {"FieldNamesDifferingOnlyInCase", "a1,A1", "", "twice"},
};

class StoreToolBadInput : public StoreTestFolder,
                          public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(StoreToolBadInput, FailsAndLeavesNoFile) {
  const ToolRun run = RunTool(std::string("create bad.sys ") + GetParam().fields, GetParam().rows);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists("bad.sys"));
  EXPECT_TRUE(Temporaries().empty());
}

INSTANTIATE_TEST_SUITE_P(Create, StoreToolBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTool, DumpFailsForFilesThatAreNoStores) {
  EXPECT_EQ(RunTool("dump missing.sys").status, 1);
  WriteBytes("text.sys", "hello");
  const ToolRun run = RunTool("dump text.sys");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("text.sys"), std::string::npos);
  MakeStore("other-password.sys", CharacterRecords(1), "000001");
  EXPECT_EQ(RunTool("dump other-password.sys").status, 1);
}

TEST_F(StoreTool, WrongUsageExitsWithTwo) {
  for (const char* arguments : {"", "dump", "create out.sys", "list sz1.sys", "dump a b"}) {
    EXPECT_EQ(RunTool(arguments).status, 2) << arguments;
  }
}

}  // namespace
}  // namespace shizi::testing
