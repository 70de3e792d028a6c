// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for opening a store file. The first byte picks what the
// rest is:
//  - even: a whole file, opened by path as the program opens one (header,
//    size bounds, key derivation bounds, decryption, lock);
//  - odd: damage done to a sound database image before it is checked and
//    read: a length to cut it to, then (offset, byte) pairs. A file can only
//    reach the database check with the right key, and anyone with the
//    program has it, so damaged images are outside bytes too.
// Besides crashes, leaks and undefined behaviour it stops when an accepted
// image breaks what readers rely on.
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "platform/password/data_password.h"
#include "platform/store/store_database.h"
#include "platform/store/store_file_access.h"

namespace {

using namespace shizi;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "store invariant broken: %s\n", what);
  std::abort();
}

// A store as the program writes one: text and integer fields, GBK text, an
// empty cell.
const std::string& SoundImage() {
  static const std::string image = [] {
    std::vector<FieldSpec> fields = {
        {"a1", FieldType::Text}, {"k1", FieldType::Integer}, {"b1", FieldType::Text}};
    std::vector<StoreRow> rows = {{std::string("\xC9\xBD"), std::int64_t{7}, std::string("shan")},
                                  {std::string(""), std::int64_t{-1}, std::string("\xCB\xAE")}};
    return StoreDatabase::Create(fields, rows)->Image();
  }();
  return image;
}

void ReadEverything(StoreDatabase& database) {
  Check(!database.fields().empty() && database.fields().size() <= kMaxFieldCount,
        "field count out of bounds");
  Check(database.recordCount() >= 0, "negative record count");
  for (std::int64_t record = 1; record <= database.recordCount(); ++record) {
    for (std::size_t field = 0; field < database.fields().size(); ++field) {
      const FieldValue value = database.Read(record, field);
      Check(FitsField(value, database.fields()[field].type), "a cell does not fit its field");
    }
  }
  for (std::size_t field = 0; field < database.fields().size(); ++field)
    Check(database.FindField(database.fields()[field].name) == field,
          "a field is not found by its name");
}

void OpenDamagedImage(const std::uint8_t* data, std::size_t size) {
  std::string image = SoundImage();
  if (size >= 2) {
    const std::size_t keep = (data[0] | data[1] << 8) % (image.size() + 1);
    image.resize(keep);
    data += 2;
    size -= 2;
  }
  for (; size >= 3 && !image.empty(); data += 3, size -= 3)
    image[(data[0] | data[1] << 8) % image.size()] = static_cast<char>(data[2]);
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size() + 1));
  if (!copy) return;
  std::memcpy(copy, image.data(), image.size());
  std::unique_ptr<StoreDatabase> database = StoreDatabase::FromImage(copy, image.size());
  if (!database) return;
  ReadEverything(*database);
  Check(!database->Image().empty(), "an accepted image cannot be written back");
}

void OpenFile(const std::uint8_t* data, std::size_t size) {
  // One folder for the whole run, never destroyed, gone when the run ends.
  static const std::filesystem::path& file = *[] {
    std::string folder =
        (std::filesystem::temp_directory_path() / "shizi-fuzz-store-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    auto* made = new std::filesystem::path(std::filesystem::path(folder) / "sz1.sys");
    std::atexit([] { std::filesystem::remove_all(file.parent_path()); });
    return made;
  }();
  static const DataPassword password;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), size);
  std::optional<OpenedStoreFile> opened = OpenStoreFile(file, password.text(), LockKind::Shared);
  if (opened) ReadEverything(*opened->database);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0)
    OpenFile(data + 1, size - 1);
  else
    OpenDamagedImage(data + 1, size - 1);
  return 0;
}
