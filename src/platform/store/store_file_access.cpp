// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/store_file_access.h"

#include <sqlite3.h>

#include <cerrno>
#include <string>

namespace shizi {

std::unique_ptr<StoreDatabase> UnsealStoreDatabase(std::string_view fileBytes, const StoreKey& key,
                                                   CheckedImages* checked) {
  const std::size_t imageBytes = StoreImageBytes(fileBytes);
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(imageBytes));
  if (!image) return nullptr;
  if (!DecryptStoreImage(fileBytes, key, image)) {
    sqlite3_free(image);
    return nullptr;
  }
  const std::string_view opened(reinterpret_cast<const char*>(image), imageBytes);
  if (checked && !opened.empty() && checked->Holds(opened)) {
    return StoreDatabase::FromImage(image, imageBytes, StoreDatabase::Checked::Before);
  }
  std::string copy = checked ? std::string(opened) : std::string();
  std::unique_ptr<StoreDatabase> database = StoreDatabase::FromImage(image, imageBytes);
  if (database && checked) checked->Add(std::move(copy));
  return database;
}

std::optional<OpenedStoreFile> OpenStoreFile(const std::filesystem::path& path,
                                             std::string_view password, LockKind kind,
                                             CheckedImages* checked) {
  std::optional<FileLock> lock = FileLock::Acquire(path, kind);
  if (!lock) return std::nullopt;
  std::string bytes;
  if (!lock->ReadAll(bytes, kMaxStoreFileBytes)) return std::nullopt;
  const std::optional<StoreHeader> header = ParseStoreHeader(bytes);
  if (!header) return std::nullopt;
  std::unique_ptr<StoreKey> key = StoreKey::Derive(password, header->salt, header->cost);
  if (!key) return std::nullopt;
  std::unique_ptr<StoreDatabase> database = UnsealStoreDatabase(bytes, *key, checked);
  if (!database) return std::nullopt;
  return OpenedStoreFile{std::move(*lock), std::move(key), *header, std::move(database)};
}

std::optional<FileLock> WriteStoreFile(const std::filesystem::path& path,
                                       const StoreDatabase& database, const StoreKey& key,
                                       const StoreHeader& header, TargetLock targetLock,
                                       int* error) {
  const std::string image = database.Image();
  if (image.empty()) {
    if (error) *error = ENOMEM;
    return std::nullopt;
  }
  return ReplaceFile(path, SealStoreImage(image, key, header.salt, header.cost), targetLock, error);
}

}  // namespace shizi
