// SPDX-License-Identifier: GPL-3.0-or-later
#include "store_test_folder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

namespace shizi::testing {

std::string RecordText(int record, char letter) {
  if (record == 2 && letter == 'a') return "\xD7\xD6";  // 字 in GBK
  return "r" + std::to_string(record) + letter;
}

StoreContents CharacterRecords(int count, const std::string& suffix) {
  StoreContents contents;
  for (char letter = 'a'; letter <= 'j'; ++letter) {
    contents.fields.push_back({std::string(1, letter) + suffix, FieldType::Text});
  }
  for (int record = 1; record <= count; ++record) {
    StoreRow row;
    for (char letter = 'a'; letter <= 'j'; ++letter) {
      row.push_back(RecordText(record, letter));
    }
    contents.rows.push_back(row);
  }
  return contents;
}

void StoreTestFolder::SetUp() {
  previous_ = std::filesystem::current_path();
  // A memory file system where there is one: every store write syncs, and
  // syncing a disk would make these tests slow for nothing they check.
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                : std::filesystem::temp_directory_path();
  std::string pattern = (base / "shizi-store-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
  std::filesystem::current_path(folder_);
}

void StoreTestFolder::TearDown() {
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void StoreTestFolder::MakeStore(const std::string& fileName, const StoreContents& contents,
                                const std::string& password) {
  std::string why;
  ASSERT_TRUE(CreateStoreFile(fileName, password, contents, &why)) << why;
}

std::string ReadBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& fileName, const std::string& bytes) {
  std::ofstream(fileName, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> StoreTestFolder::Temporaries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) names.push_back(name);
  }
  return names;
}

}  // namespace shizi::testing
