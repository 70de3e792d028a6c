// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a store file into memory and writing one back: the steps between
// the lock on the file, its encryption and its database.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/replacement/file_lock.h"
#include "platform/replacement/file_replacement.h"
#include "platform/store/store_database.h"
#include "platform/store/store_file.h"
#include "platform/store/store_key.h"

namespace shizi {

struct OpenedStoreFile {
  FileLock lock;                  // held while the store is open
  std::unique_ptr<StoreKey> key;  // to write the file again
  StoreHeader header;             // its salt and cost make that key
  std::unique_ptr<StoreDatabase> database;
};

// The database images of the last two store files opened whole and
// checked, or written here: the page store and the working copy. A lookup
// opens the same unchanged working copy at every click; its image,
// decrypted and found byte for byte equal to one of these, needs no check
// of every record again. One per record store, on its thread.
class CheckedImages {
 public:
  bool Holds(std::string_view image) const { return image == recent_[0] || image == recent_[1]; }
  void Add(std::string image) {
    if (Holds(image)) return;
    recent_[1] = std::move(recent_[0]);
    recent_[0] = std::move(image);
  }

 private:
  std::string recent_[2];
};

// Nothing when the file is missing, locked against `kind`, not a store,
// damaged, or the password is wrong.
std::optional<OpenedStoreFile> OpenStoreFile(const std::filesystem::path& path,
                                             std::string_view password, LockKind kind,
                                             CheckedImages* checked = nullptr);

// Decrypts and checks a file's bytes whose header is `header`.
std::unique_ptr<StoreDatabase> UnsealStoreDatabase(std::string_view fileBytes, const StoreKey& key,
                                                   CheckedImages* checked = nullptr);

// Writes `database` to `path` under `key` (made from header's salt and cost)
// with a fresh nonce. The exclusive lock on the new file, or nothing when
// `path` was left as it was (`error` then gets the errno, as ReplaceFile).
std::optional<FileLock> WriteStoreFile(const std::filesystem::path& path,
                                       const StoreDatabase& database, const StoreKey& key,
                                       const StoreHeader& header, TargetLock targetLock,
                                       int* error = nullptr);

}  // namespace shizi
