// SPDX-License-Identifier: GPL-3.0-or-later
// The exact text of `shizi-bank dump`, which other checks compare.
#include <gtest/gtest.h>

#include <limits>

#include "bank_bytes.h"
#include "readaloud/bank/bank_tables.h"
#include "tools/shizi-bank/bank_dump.h"

namespace shizi {
namespace {

TEST(BankDump, ListsKeysEntriesAndOutcome) {
  testing::BankBytes b;
  b.Count(4)
      .Text("\xd6\xd0")
      .NewClass()
      .Fields("zh", "", 1.9, "Q")  // entry 2
      .Text("")
      .NullTag()
      .Text("b")
      .ClassTag(1)
      .Fields("", "x", std::numeric_limits<double>::quiet_NaN())  // 3
      .Text("a")
      .BackRef(3);
  b.Count(2)
      .Text("zh")
      .ClassTag(1)
      .Entry("zh", "", "hello")  // 4
      .Text("e")
      .ClassTag(1)
      .Fields("e", "", 0.5);  // 5
  EXPECT_EQ(FormatBankDump(ReadBankArchive(b.bytes)),
            "character - null\n"
            "character 61 3\n"
            "character 62 3\n"
            "character d6d0 2\n"
            "recording 65 5\n"
            "recording 7a68 4\n"
            "entry 2 name=7a68 info=- size=1.8999999999999999 "
            "data=1:4ae81572f06e1b88fd5ced7a1a000945432e83e1551e6f721ee9c00b8cc33260\n"
            "entry 3 name=- info=78 size=nan data=none\n"
            "entry 4 name=7a68 info=- size=5 "
            "data=5:2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824\n"
            "entry 5 name=65 info=- size=0.5 "
            "data=0:e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
            "ok\n");
}

TEST(BankDump, SaysDamaged) {
  testing::BankBytes b;
  b.Count(1);
  EXPECT_EQ(FormatBankDump(ReadBankArchive(b.bytes)), "damaged\n");
}

}  // namespace
}  // namespace shizi
