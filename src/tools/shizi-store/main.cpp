// SPDX-License-Identifier: GPL-3.0-or-later
// shizi-store: makes store files from TSV rows and shows what a store file
// holds, with the program's data password.
#include <cstring>
#include <iostream>

#include "create_command.h"
#include "dump_command.h"

namespace {

int Usage() {
  std::cerr << "usage: shizi-store create OUT FIELDS < rows.tsv\n"
               "       shizi-store create-characters OUT < rows.tsv\n"
               "       shizi-store dump FILE\n"
               "FIELDS: comma-separated names, each optionally followed by :int\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "create") == 0) {
    return shizi::RunStoreCreate(argv[2], argv[3], std::cin, std::cerr);
  }
  if (argc == 3 && std::strcmp(argv[1], "create-characters") == 0) {
    return shizi::RunCharacterStoreCreate(argv[2], std::cin, std::cerr);
  }
  if (argc == 3 && std::strcmp(argv[1], "dump") == 0) {
    return shizi::RunStoreDump(argv[2], std::cout, std::cerr);
  }
  return Usage();
}
