// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/record_store.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/fatal/fatal.h"
#include "platform/store/name_folding.h"
#include "platform/store/store_file_access.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

// Two names of one file are "the same full path" once made absolute and
// rid of ".", ".." and symbolic links.
fs::path FullPath(std::string_view fileName) {
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::path(fileName), error);
  const fs::path full = fs::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : full;
}

struct OpenStoreEntry {
  fs::path fullPath;
  std::string foldedName;  // store name: file name without folder and extension
  Access access;
  OpenedStoreFile file;
  // 1..recordCount, or recordCount + 1 for end of data.
  std::int64_t cursor = 1;

  StoreDatabase& database() { return *file.database; }
  bool AtEndOfData() const { return cursor > file.database->recordCount(); }
};

}  // namespace

struct RecordStore::State {
  // In order of opening: a store name shared by two open files selects the
  // one opened first.
  std::vector<std::unique_ptr<OpenStoreEntry>> open;
  OpenStoreEntry* current = nullptr;

  bool IsOpen(const fs::path& fullPath) const {
    for (const auto& entry : open) {
      if (entry->fullPath == fullPath) return true;
    }
    return false;
  }

  OpenStoreEntry* Named(std::string_view storeName) const {
    const std::string folded = FoldNameCase(storeName);
    for (const auto& entry : open) {
      if (entry->foldedName == folded) return entry.get();
    }
    return nullptr;
  }

  void Close(OpenStoreEntry* entry) {
    if (current == entry) current = nullptr;
    std::erase_if(open, [entry](const auto& e) { return e.get() == entry; });
  }
};

RecordStore::RecordStore() : state_(std::make_unique<State>()) {}
RecordStore::~RecordStore() = default;

bool RecordStore::OpenStore(std::string_view fileName, std::string_view password,
                            Access access) {
  if (fileName.empty()) return false;
  const fs::path fullPath = FullPath(fileName);
  if (state_->IsOpen(fullPath)) return false;
  std::optional<OpenedStoreFile> file = OpenStoreFile(
      fullPath, password, access == Access::Exclusive ? LockKind::Exclusive : LockKind::Shared);
  if (!file) return false;
  auto entry = std::make_unique<OpenStoreEntry>(OpenStoreEntry{
      fullPath, FoldNameCase(fs::path(fileName).stem().string()), access, std::move(*file)});
  state_->current = entry.get();
  state_->open.push_back(std::move(entry));
  return true;
}

bool RecordStore::SelectStore(std::string_view storeName) {
  OpenStoreEntry* entry = state_->Named(storeName);
  if (!entry) return false;
  state_->current = entry;
  return true;
}

bool RecordStore::CloseStore(std::optional<std::string_view> storeName) {
  OpenStoreEntry* entry = storeName ? state_->Named(*storeName) : state_->current;
  if (!entry) return false;
  state_->Close(entry);
  return true;
}

std::int64_t RecordStore::RecordCount() const {
  return state_->current ? state_->current->database().recordCount() : 0;
}

bool RecordStore::GoToRecord(std::int64_t n) {
  OpenStoreEntry* store = state_->current;
  if (!store) return false;
  if (n != 1 && (n < 1 || n > store->database().recordCount())) return false;
  store->cursor = n;
  return true;
}

bool RecordStore::SkipRecords() {
  OpenStoreEntry* store = state_->current;
  if (!store || store->AtEndOfData()) return false;
  ++store->cursor;
  return true;
}

std::int64_t RecordStore::RecordNumber() const {
  return state_->current ? state_->current->cursor : 0;
}

FieldValue RecordStore::ReadField(std::string_view fieldName) {
  OpenStoreEntry* store = state_->current;
  if (!store) RaiseFatal(0, fatal_message::kNoCurrentStore);
  const std::optional<std::size_t> field = store->database().FindField(fieldName);
  if (!field) RaiseFatal(0, fatal_message::kNoSuchField);
  if (store->AtEndOfData()) {
    if (store->database().fields()[*field].type == FieldType::Text) return std::string();
    return std::int64_t{0};
  }
  return store->database().Read(store->cursor, *field);
}

bool RecordStore::CopyRecords(std::string_view fileName) {
  OpenStoreEntry* store = state_->current;
  if (!store || fileName.empty()) return false;
  // Replacing a file this object holds open would leave its store reading a
  // file that no longer has a name.
  const fs::path target = FullPath(fileName);
  if (state_->IsOpen(target)) return false;
  return WriteStoreFile(target, store->database(), *store->file.key, store->file.header,
                        TargetLock::Check)
      .has_value();
}

bool RecordStore::RenameField(std::string_view oldName, std::string_view newName) {
  OpenStoreEntry* store = state_->current;
  if (!store || store->access != Access::Exclusive) return false;
  StoreDatabase& database = store->database();
  const std::optional<std::size_t> field = database.FindField(oldName);
  if (!field) return false;
  const std::string previousName = database.fields()[*field].name;
  if (previousName == newName) return true;
  if (!database.Rename(*field, newName)) return false;
  std::optional<FileLock> newLock = WriteStoreFile(
      store->fullPath, database, *store->file.key, store->file.header, TargetLock::HeldByCaller);
  if (!newLock) {
    // Memory must keep matching the file, which still has the old name.
    database.Rename(*field, previousName);
    return false;
  }
  // The new file is locked already; dropping the old lock now leaves no
  // moment in which the name is unlocked.
  store->file.lock = std::move(*newLock);
  return true;
}

bool RecordStore::DeleteStoreFile(std::string_view fileName) {
  if (fileName.empty()) return false;
  const fs::path fullPath = FullPath(fileName);
  if (state_->IsOpen(fullPath)) return false;
  return ::unlink(fullPath.c_str()) == 0;
}

}  // namespace shizi
