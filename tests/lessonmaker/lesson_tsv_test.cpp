// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/lesson_tsv.h"

#include <gtest/gtest.h>

#include "tools/lessonmaker/row_check.h"

namespace {

const std::string kLine =
    "长\tzhǎng\t长大\t生长\t班长\t校长\tzhǎng dà\tshēng zhǎng\tbān zhǎng\txiào zhǎng";

struct Good {
  const char* name;
  std::string bytes;
};

void PrintTo(const Good& c, std::ostream* out) { *out << c.name; }

class ReadableTsv : public ::testing::TestWithParam<Good> {};

TEST_P(ReadableTsv, GivesTheOneRow) {
  const shizi::LessonTsv tsv = shizi::ParseLessonTsv(GetParam().bytes);
  EXPECT_EQ(tsv.problem, "");
  ASSERT_EQ(tsv.rows.size(), 1u);
  EXPECT_EQ(shizi::FormatLessonTsv(tsv.rows), kLine + "\n");
}

INSTANTIATE_TEST_SUITE_P(Files, ReadableTsv,
                         ::testing::Values(Good{"Plain", kLine + "\n"},
                                           Good{"NoFinalNewline", kLine},
                                           Good{"ByteOrderMark", "\xEF\xBB\xBF" + kLine + "\n"},
                                           Good{"CrLf", kLine + "\r\n"},
                                           Good{"BlankLines", "\n" + kLine + "\r\n\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Bad {
  const char* name;
  std::string bytes;
  const char* problemHolds;
};

void PrintTo(const Bad& c, std::ostream* out) { *out << c.name; }

class RefusedTsv : public ::testing::TestWithParam<Bad> {};

TEST_P(RefusedTsv, SaysWhyAndGivesNoRows) {
  const shizi::LessonTsv tsv = shizi::ParseLessonTsv(GetParam().bytes);
  EXPECT_NE(tsv.problem.find(GetParam().problemHolds), std::string::npos) << tsv.problem;
  EXPECT_TRUE(tsv.rows.empty());
}

std::string GbkLine() {
  // 长 and 大 in GBK: a file saved in the wrong encoding.
  return "\xB3\xA4\tzhang\n";
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedTsv,
    ::testing::Values(
        Bad{"Empty", "", "没有课程内容"},
        Bad{"MissingFields", kLine + "\n长\tzhǎng\t长大\n", "第 2 行有 3 栏，应有 10 栏"},
        Bad{"ExtraField", kLine + "\textra\n", "有 11 栏"},
        Bad{"WrongEncoding", GbkLine(), "不是 UTF-8 编码"},
        Bad{"MegabyteLine", kLine + "\n" + std::string(1 << 20, 'a') + "\n", "第 2 行太长"},
        Bad{"TooLarge", std::string(shizi::kMaxLessonFileBytes + 1, '\n'), "文件太大"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RefusedTsv, TenThousandRowsAreMoreThanALesson) {
  std::string bytes;
  for (int i = 0; i < 10000; ++i) bytes += kLine + "\n";
  const shizi::LessonTsv tsv = shizi::ParseLessonTsv(bytes);
  EXPECT_NE(tsv.problem.find("一课最多"), std::string::npos) << tsv.problem;
  EXPECT_TRUE(tsv.rows.empty());
}

}  // namespace
