// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/text_codec.h"

#include <gtest/gtest.h>

namespace shizi {
namespace {

TEST(TextCodec, Utf8ToGbk) {
  struct Case {
    const char* name;
    std::string utf8;
    std::optional<std::string> gbk;
  } cases[] = {
      {"empty", "", std::string{}},
      {"ascii", "abc 7?", std::string("abc 7?")},
      {"character", "山", std::string("\xC9\xBD")},
      {"pinyin with tone marks", "lǜ", std::string("l\xA8\xB8")},
      {"no GBK form", "ǹ", std::nullopt},
      {"beyond the basic plane", "\xF0\x9F\x98\x80", std::nullopt},
      {"not UTF-8", "\xC0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.name;
}

TEST(TextCodec, GbkToUtf8ReplacesWhatIsNotGbk) {
  EXPECT_EQ(GbkToUtf8("\xC9\xBD"
                      "a"),
            "山a");
  EXPECT_EQ(GbkToUtf8("a\xFF"), "a\xEF\xBF\xBD");
  EXPECT_EQ(GbkToUtf8("\xC9"), "\xEF\xBF\xBD") << "a lead byte cut off at the end";
}

TEST(TextCodec, Utf8ToCodePoints) {
  struct Case {
    const char* name;
    std::string utf8;
    std::optional<std::u32string> points;
  } cases[] = {
      {"empty", "", std::u32string{}},
      {"one to four bytes", "a\xC3\xBC山\xF0\x9F\x98\x80",
       std::u32string{U'a', U'ü', U'山', U'\U0001F600'}},
      {"combining mark", "u\xCC\x88", std::u32string{U'u', U'\u0308'}},
      {"stray continuation byte", "a\x80", std::nullopt},
      {"cut off at the end", "\xE5\xB1", std::nullopt},
      {"overlong form", "\xC0\xAF", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCodePoints(c.utf8), c.points) << c.name;
}

TEST(TextCodec, Utf16LeToGbk) {
  EXPECT_EQ(Utf16LeToGbk(std::string("q\0\x71\x5C", 4)), "q\xC9\xBD");
  EXPECT_EQ(Utf16LeToGbk(std::string("\x3D\xD8\x00\xDE"
                                     "a\0",
                                     6)),
            "?a")
      << "one ? for a surrogate pair";
}

}  // namespace
}  // namespace shizi
