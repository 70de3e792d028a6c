// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a store file into memory and writing one back: the steps between
// the lock on the file, its encryption and its database.
#include <array>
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

// What the record store remembers of the database images of the last two
// store files opened whole and checked, or written here (the page store
// and the working copy): a lookup opens the same unchanged working copy at
// every click, and an image found equal to one of these needs no check of
// every record again. Only a keyed digest of each is kept, never the image
// (see "In memory" in store_file.h); its key is random and this object's
// own, so no file can be made to pass for a checked image without being
// it. One per record store, on its thread.
class CheckedImages {
 public:
  using Digest = std::array<unsigned char, 32>;
  CheckedImages();
  Digest DigestOf(std::string_view image) const;
  bool Holds(const Digest& digest) const { return recent_[0] == digest || recent_[1] == digest; }
  void Add(const Digest& digest);

 private:
  std::array<unsigned char, 32> key_{};
  std::optional<Digest> recent_[2];
};

// Nothing when the file is missing, locked against `kind`, not a store,
// damaged, or the password is wrong; `error` then gets why: the errno of
// the open or the lock (as FileLock::Acquire), EBADMSG for a file that is
// no store of this password, ENOMEM when the key cannot be made.
std::optional<OpenedStoreFile> OpenStoreFile(const std::filesystem::path& path,
                                             std::string_view password, LockKind kind,
                                             CheckedImages* checked = nullptr,
                                             int* error = nullptr);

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
