// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a few small sound bank files, one per form the reader knows, as the
// starting corpus for fuzzing. usage: make_bank_seeds DIR
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "bank_bytes.h"

using shizi::testing::BankBytes;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bank_seeds DIR\n");
    return 2;
  }
  auto write = [&](const char* name, const BankBytes& b) {
    std::ofstream(std::string(argv[1]) + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.bytes.data()), b.bytes.size());
  };
  BankBytes b;
  write("empty-tables", BankBytes().Count(0).Count(0));
  write("basic", BankBytes().Count(2).Text("a").NewClass().Entry("ra", "i", "")
                     .Text("b").ClassTag(1).Entry("rb", "", "")
                     .Count(2).Text("ra").ClassTag(1).Entry("ra", "", "RIFF....WAVE")
                     .Text("rb").BackRef(2));
  write("forms", BankBytes().LongCount(3).Text16("a").NewClass().Fields("x", "", 1.9, "Q")
                     .WideText(u"\u4e2d", 2).NullTag()
                     .Text32("c").LongClassTag(1).Fields("", "", 0.5)
                     .LongCount(2).WideText(u"x", 4).LongBackRef(2)
                     .Text("n").ClassTag(1).Fields("n", "", std::numeric_limits<double>::quiet_NaN()));
  write("short-last", BankBytes().Count(1).Text("a").NewClass().Entry("r", "", "")
                          .Count(1).Text("r").NewClass().Fields("r", "", 40, "RIFF"));
  return 0;
}
