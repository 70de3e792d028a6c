// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shizi-bank/bank_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shizi {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// 妈 and 抹 are both read mā and share one character-table entry; 的 has an
// entry of its own. The recording table then continues the numbering of the
// character table, and its last pair refers back across the sections.
TEST(BankWriter, WritesTinyBankByteForByte) {
  BankImage image;
  image.entries = {
      {"ma1", "m\xA8\xA1", ""},  // 0: mā in GBK
      {"de5", "de", ""},         // 1
      {"de5", "", "C"},          // 2
      {"ma1", "", "AB"},         // 3
  };
  image.characters = {{"\xC2\xE8", 0}, {"\xC4\xA8", 0}, {"\xB5\xC4", 1}};
  image.recordings = {{"de5", 2}, {"ma1", 3}, {"x", 1}};

  const std::string expected =
      // character table: 3 pairs
      Bytes({0x03, 0x00}) +
      // 妈: new class (#1), then new entry #2
      Bytes({0x02, 0xC2, 0xE8}) + Bytes({0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}) + "CHtDict" +
      Bytes({0x03}) + "ma1" + Bytes({0x03, 'm', 0xA8, 0xA1}) + Bytes({0, 0, 0, 0, 0, 0, 0, 0}) +
      // 抹: back-reference to #2
      Bytes({0x02, 0xC4, 0xA8}) + Bytes({0x02, 0x00}) +
      // 的: new entry #3 of class #1
      Bytes({0x02, 0xB5, 0xC4}) + Bytes({0x01, 0x80}) + Bytes({0x03}) + "de5" + Bytes({0x02}) +
      "de" + Bytes({0, 0, 0, 0, 0, 0, 0, 0}) +
      // recording table: 3 pairs
      Bytes({0x03, 0x00}) +
      // de5: new entry #4, m_dSize 1.0, data "C"
      Bytes({0x03}) + "de5" + Bytes({0x01, 0x80}) + Bytes({0x03}) + "de5" + Bytes({0x00}) +
      Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}) + "C" +
      // ma1: new entry #5, m_dSize 2.0, data "AB"
      Bytes({0x03}) + "ma1" + Bytes({0x01, 0x80}) + Bytes({0x03}) + "ma1" + Bytes({0x00}) +
      Bytes({0, 0, 0, 0, 0, 0, 0x00, 0x40}) + "AB" +
      // x: back-reference to #3, written in the first section
      Bytes({0x01}) + "x" + Bytes({0x03, 0x00});

  EXPECT_EQ(WriteBank(image), expected);
}

TEST(BankWriter, EmptyTablesAreFourZeroBytes) {
  EXPECT_EQ(WriteBank(BankImage{}), std::string(4, '\0'));
}

// The first bytes of a table holding one pair whose key is `length` bytes.
TEST(BankWriter, TextLengthTakesTheShortestForm) {
  struct Row {
    const char* name;
    std::size_t length;
    std::string prefix;
  };
  const std::vector<Row> rows = {
      {"empty", 0, Bytes({0x00})},
      {"longest one-byte form", 0xFE, Bytes({0xFE})},
      {"shortest two-byte form", 0xFF, Bytes({0xFF, 0xFF, 0x00})},
      {"longest two-byte form", 0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
      {"0xFFFE would read as UTF-16", 0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {"four-byte form", 0x12345, Bytes({0xFF, 0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BankImage image;
    image.entries = {{}};
    image.characters = {{std::string(row.length, 'k'), 0}};
    const std::string bytes = WriteBank(image);
    ASSERT_GT(bytes.size(), 2 + row.prefix.size() + row.length);
    EXPECT_EQ(bytes.substr(2, row.prefix.size()), row.prefix);
    EXPECT_EQ(bytes.substr(2 + row.prefix.size(), row.length), std::string(row.length, 'k'));
  }
}

// 0x7FFE new entries take numbers 2 to 0x7FFF, so the last of them needs the
// long back-reference; 0xFFFF pairs need the long count.
TEST(BankWriter, LongCountAndLongBackReference) {
  constexpr std::size_t kNewEntries = 0x7FFE;
  constexpr std::size_t kPairs = 0xFFFF;
  BankImage image;
  image.entries.resize(kNewEntries);
  for (std::size_t i = 0; i < kNewEntries; ++i) image.characters.push_back({"k", i});
  while (image.characters.size() < kPairs - 1) image.characters.push_back({"k", 0});
  image.characters.push_back({"k", kNewEntries - 1});

  const std::string bytes = WriteBank(image);

  EXPECT_EQ(bytes.substr(0, 6), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
  // Every new entry after the first is tagged 0x8001 in 2 bytes, whatever
  // its own number: only back-references grow.
  const std::size_t firstPair = 2 + 2 + (2 + 2 + 7) + 1 + 1 + 8;
  const std::size_t newPair = 2 + 2 + 1 + 1 + 8;
  const std::size_t shortBackReference = 2 + 2;
  const std::size_t longBackReference = 2 + 2 + 4;
  const std::size_t backReferences = kPairs - kNewEntries - 1;
  EXPECT_EQ(bytes.size(), 6 + firstPair + (kNewEntries - 1) * newPair +
                              backReferences * shortBackReference + longBackReference + 2);
  EXPECT_EQ(bytes.substr(bytes.size() - 10),
            Bytes({0x01, 'k', 0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00}));
}

TEST(BankWriter, PairNamingNoEntryThrows) {
  BankImage image;
  image.characters = {{"k", 0}};
  EXPECT_THROW(WriteBank(image), std::out_of_range);
}

}  // namespace
}  // namespace shizi
