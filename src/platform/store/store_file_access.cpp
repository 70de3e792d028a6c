// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/store_file_access.h"

#include <sodium.h>
#include <sqlite3.h>

#include <cerrno>
#include <string>

namespace shizi {

static_assert(std::tuple_size_v<CheckedImages::Digest> == crypto_generichash_BYTES);

CheckedImages::CheckedImages() {
  static_assert(sizeof key_ == crypto_generichash_KEYBYTES);
  FillRandom(key_.data(), key_.size());
}

CheckedImages::Digest CheckedImages::DigestOf(std::string_view image) const {
  Digest digest{};
  crypto_generichash(digest.data(), digest.size(),
                     reinterpret_cast<const unsigned char*>(image.data()), image.size(),
                     key_.data(), key_.size());
  return digest;
}

void CheckedImages::Add(const Digest& digest) {
  if (Holds(digest)) return;
  recent_[1] = recent_[0];
  recent_[0] = digest;
}

std::unique_ptr<StoreDatabase> UnsealStoreDatabase(std::string_view fileBytes, const StoreKey& key,
                                                   CheckedImages* checked) {
  const std::size_t imageBytes = StoreImageBytes(fileBytes);
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(imageBytes));
  if (!image) return nullptr;
  if (!DecryptStoreImage(fileBytes, key, image)) {
    sqlite3_free(image);
    return nullptr;
  }
  if (!checked) return StoreDatabase::FromImage(image, imageBytes);
  const CheckedImages::Digest digest =
      checked->DigestOf({reinterpret_cast<const char*>(image), imageBytes});
  if (checked->Holds(digest)) {
    return StoreDatabase::FromImage(image, imageBytes, StoreDatabase::Checked::Before);
  }
  std::unique_ptr<StoreDatabase> database = StoreDatabase::FromImage(image, imageBytes);
  if (database) checked->Add(digest);
  return database;
}

std::optional<OpenedStoreFile> OpenStoreFile(const std::filesystem::path& path,
                                             std::string_view password, LockKind kind,
                                             CheckedImages* checked, int* error) {
  int ignored = 0;
  int& failure = error ? *error : ignored;
  std::optional<FileLock> lock = FileLock::Acquire(path, kind, &failure);
  if (!lock) return std::nullopt;
  std::string bytes;
  failure = EBADMSG;
  if (!lock->ReadAll(bytes, kMaxStoreFileBytes)) return std::nullopt;
  const std::optional<StoreHeader> header = ParseStoreHeader(bytes);
  if (!header) return std::nullopt;
  std::unique_ptr<StoreKey> key = StoreKey::Derive(password, header->salt, header->cost);
  if (!key) {
    // The header's cost was checked by ParseStoreHeader: only memory is short.
    failure = ENOMEM;
    return std::nullopt;
  }
  std::unique_ptr<StoreDatabase> database = UnsealStoreDatabase(bytes, *key, checked);
  if (!database) return std::nullopt;
  failure = 0;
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
