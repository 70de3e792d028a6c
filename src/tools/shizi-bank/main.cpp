// SPDX-License-Identifier: GPL-3.0-or-later
// shizi-bank: looks into and makes sound bank files.
//   shizi-bank dump FILE
//   shizi-bank build OUT [CURRICULUM_TSV RECORDINGS_DIR]
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "readaloud/bank/bank_tables.h"
#include "readaloud/bank/byte_source.h"
#include "tools/shizi-bank/bank_build.h"
#include "tools/shizi-bank/bank_dump.h"

namespace {

int Usage() {
  std::cerr << "usage: shizi-bank dump FILE\n"
               "       shizi-bank build OUT [CURRICULUM_TSV RECORDINGS_DIR]\n";
  return 2;
}

int Dump(const std::string& path) {
  shizi::FileByteSource source(path);
  if (!source.isOpen()) {
    std::cerr << "shizi-bank: cannot open " << path << "\n";
    return 1;
  }
  std::string text = shizi::FormatBankDump(shizi::ReadBankArchive(source));
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string command = argv[1];
  if (command == "dump" && argc == 3) return Dump(argv[2]);
  if (command == "build" && argc == 3) {
    return shizi::RunBankBuild(argv[2], "data/characters.tsv", "data/digits.tsv",
                               "data/recordings");
  }
  if (command == "build" && argc == 5) {
    // The digits' readings lie beside the curriculum.
    const std::string digits =
        (std::filesystem::path(argv[3]).parent_path() / "digits.tsv").string();
    return shizi::RunBankBuild(argv[2], argv[3], digits, argv[4]);
  }
  return Usage();
}
