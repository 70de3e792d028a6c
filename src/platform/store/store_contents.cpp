// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/store_contents.h"

#include "platform/store/store_file_access.h"

namespace shizi {

bool CreateStoreFile(const std::filesystem::path& path, std::string_view password,
                     const StoreContents& contents, std::string* why) {
  auto fail = [why](const char* message) {
    if (why) *why = message;
    return false;
  };
  if (!AreValidFields(contents.fields, why)) return false;
  for (const StoreRow& row : contents.rows) {
    if (row.size() != contents.fields.size())
      return fail("a record has the wrong number of values");
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (!FitsField(row[i], contents.fields[i].type)) {
        return fail("a value does not fit the type of its field");
      }
    }
  }
  const std::unique_ptr<StoreDatabase> database =
      StoreDatabase::Create(contents.fields, contents.rows);
  if (!database) return fail("the database could not be built");
  StoreHeader header;
  header.cost = kStoreKdfCost;
  FillRandom(header.salt.data(), header.salt.size());
  const std::unique_ptr<StoreKey> key = StoreKey::Derive(password, header.salt, header.cost);
  if (!key) return fail("the key could not be derived");
  if (!WriteStoreFile(path, *database, *key, header, TargetLock::Check)) {
    return fail("the file could not be written (folder not writable, or the file is open)");
  }
  return true;
}

std::optional<StoreContents> ReadStoreFile(const std::filesystem::path& path,
                                           std::string_view password) {
  std::optional<OpenedStoreFile> store = OpenStoreFile(path, password, LockKind::Shared);
  if (!store) return std::nullopt;
  StoreDatabase& database = *store->database;
  StoreContents contents{database.fields(), {}};
  for (std::int64_t record = 1; record <= database.recordCount(); ++record) {
    StoreRow row;
    for (std::size_t field = 0; field < contents.fields.size(); ++field) {
      row.push_back(database.Read(record, field));
    }
    contents.rows.push_back(std::move(row));
  }
  return contents;
}

}  // namespace shizi
