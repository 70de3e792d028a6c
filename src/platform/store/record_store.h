// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record store: files of records with named, typed fields, several open
// at once, one of them current, each with a cursor. Operations without a
// store name act on the current store. Every operation reports success as a
// bool; the lesson looks at them only where it sets up its working copy, and
// asks then why an open or a write failed.
//
// Interface thread only: one RecordStore object belongs to the thread that
// made it. Nothing here is shared with the speaking tasks.
//
// On disk each store is an SQLite database image encrypted with libsodium
// under a key derived from the data password (see store_file.h for the
// format and the threat model).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace shizi {

enum class Access { Shared, Exclusive };

// A field's value, tagged by the field's type: texts are GBK byte strings.
using FieldValue = std::variant<std::string, std::int64_t>;

class RecordStore {
 public:
  RecordStore();
  ~RecordStore();
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;

  // Opens `fileName` (relative to the current folder) with `password`.
  // Exclusive access keeps every other opener, in this process or another,
  // from reading or writing it; shared access allows other shared openers.
  // Success: cursor on record 1, the store becomes current. Opening a file
  // already open here under the same full path fails and changes nothing.
  bool OpenStore(std::string_view fileName, std::string_view password, Access access);

  // Store name = file name without folder and extension, any case.
  bool SelectStore(std::string_view storeName);
  // Without a name: the current store. Closing the current store leaves
  // none current. An exclusive store writes its renamed fields to its file
  // now, at once and whole (temporary file, then rename); false when that
  // write fails, and the file then keeps its old names.
  bool CloseStore(std::optional<std::string_view> storeName = std::nullopt);

  // 0 without a current store.
  std::int64_t RecordCount() const;
  // Record 1 is always accepted (also in an empty store: end of data).
  bool GoToRecord(std::int64_t n);
  // One record forward, up to end of data; fails at end of data.
  bool SkipRecords();
  // Where the current store's cursor stands: 1 to RecordCount(), or
  // RecordCount() + 1 at end of data. 0 without a current store.
  std::int64_t RecordNumber() const;

  // The field of the current record, found without regard to case. At end
  // of data a text field gives an empty text (an integer field gives 0).
  // Without a current store, or for a field the store lacks, raises the
  // fatal error box (RaiseFatal), which does not return.
  FieldValue ReadField(std::string_view fieldName);

  // Writes the current store's fields, records and password protection to
  // `fileName`, replacing any file there, through a temporary file renamed
  // into place. The cursor does not move.
  bool CopyRecords(std::string_view fileName);

  // Exclusive stores only; names at most 16 bytes, unique without regard to
  // case. No other opener can see the file while the store is open; the
  // new names reach it when the store is closed.
  bool RenameField(std::string_view oldName, std::string_view newName);

  // Removes a store file: the name itself, also when it is a symbolic link.
  // Fails for a file that is open here.
  bool DeleteStoreFile(std::string_view fileName);

  // The errno of the last write of a store file that failed (CopyRecords,
  // CloseStore), 0 when none has failed.
  int LastWriteError() const;
  // Why the last OpenStore failed, 0 when it succeeded: the errno of the open or the
  // lock (EWOULDBLOCK: another opener holds the file), EBADMSG for a file
  // that is no store of this password or is damaged, ENOMEM when the key
  // could not be made.
  int LastOpenError() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace shizi
