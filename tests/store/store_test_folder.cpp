// SPDX-License-Identifier: GPL-3.0-or-later
#include "store_test_folder.h"

#include <fstream>
#include <iterator>

#include "character_store.h"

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
  temporary_.emplace(TemporaryFolder::Enter::Yes);
  folder_ = temporary_->path();
}

void StoreTestFolder::TearDown() { temporary_.reset(); }

void StoreTestFolder::MakeStore(const std::string& fileName, const StoreContents& contents,
                                const std::string& password) {
  ASSERT_NO_THROW(WriteStoreFile(fileName, password, contents));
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
