// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/record_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/fatal/fatal.h"
#include "platform/store/name_folding.h"
#include "platform/store/store_file_access.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

// Two names of one file are "the same full path" once made absolute and
// rid of ".", ".." and symbolic links in the folders. The file's own name
// is kept as it stands: the store writes and deletes that name itself, so
// a symbolic link there is replaced or removed, never its target.
fs::path FullPath(std::string_view fileName) {
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::path(fileName), error).lexically_normal();
  if (error || !absolute.has_filename()) return absolute;
  const fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
  return error ? absolute : folder / absolute.filename();
}

struct OpenStoreEntry {
  fs::path fullPath;
  std::string foldedName;  // store name: file name without folder and extension
  Access access;
  OpenedStoreFile file;
  // 1..recordCount, or recordCount + 1 for end of data.
  std::int64_t cursor = 1;
  // Renamed fields not yet in the file. Nobody else can read an exclusive
  // store while it is open, so its changes are written once, when it
  // closes, instead of rewriting the whole file for each of them.
  bool unsaved = false;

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

  // The errno of the last write that failed, and of the last open.
  int lastWriteError = 0;
  int lastOpenError = 0;
  CheckedImages checkedImages;

  // False when the store's changes could not be written; it is closed all
  // the same and its file keeps what it had.
  bool Close(OpenStoreEntry* entry) {
    const bool saved = !entry->unsaved || Save(*entry);
    if (current == entry) current = nullptr;
    std::erase_if(open, [entry](const auto& e) { return e.get() == entry; });
    return saved;
  }

  bool Save(OpenStoreEntry& entry) {
    std::optional<FileLock> newLock =
        WriteStoreFile(entry.fullPath, entry.database(), *entry.file.key, entry.file.header,
                       TargetLock::HeldByCaller, &lastWriteError);
    if (!newLock) return false;
    // The new file is locked already; dropping the old lock now leaves no
    // moment in which the name is unlocked.
    entry.file.lock = std::move(*newLock);
    entry.unsaved = false;
    // What was written is what the next open of the file will find: a
    // checked image with valid new names.
    checkedImages.Add(checkedImages.DigestOf(entry.database().Image()));
    return true;
  }

  ~State() {
    while (!open.empty()) Close(open.back().get());
  }
};

RecordStore::RecordStore() : state_(std::make_unique<State>()) {}
RecordStore::~RecordStore() = default;

bool RecordStore::OpenStore(std::string_view fileName, std::string_view password, Access access) {
  if (fileName.empty()) {
    state_->lastOpenError = ENOENT;
    return false;
  }
  const fs::path fullPath = FullPath(fileName);
  if (state_->IsOpen(fullPath)) {
    state_->lastOpenError = EWOULDBLOCK;
    return false;
  }
  std::optional<OpenedStoreFile> file = OpenStoreFile(
      fullPath, password, access == Access::Exclusive ? LockKind::Exclusive : LockKind::Shared,
      &state_->checkedImages, &state_->lastOpenError);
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
  return state_->Close(entry);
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
                        TargetLock::Check, &state_->lastWriteError)
      .has_value();
}

bool RecordStore::RenameField(std::string_view oldName, std::string_view newName) {
  OpenStoreEntry* store = state_->current;
  if (!store || store->access != Access::Exclusive) return false;
  StoreDatabase& database = store->database();
  const std::optional<std::size_t> field = database.FindField(oldName);
  if (!field) return false;
  if (database.fields()[*field].name == newName) return true;
  if (!database.Rename(*field, newName)) return false;
  store->unsaved = true;
  return true;
}

bool RecordStore::DeleteStoreFile(std::string_view fileName) {
  if (fileName.empty()) return false;
  const fs::path fullPath = FullPath(fileName);
  if (state_->IsOpen(fullPath) || !fullPath.has_filename()) return false;
  // Through the folder, so that the name is removed even when it is a
  // symbolic link, and nothing that a link there points to.
  const int folder = ::open(fullPath.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  const bool removed = ::unlinkat(folder, fullPath.filename().c_str(), 0) == 0;
  ::close(folder);
  return removed;
}

int RecordStore::LastWriteError() const { return state_->lastWriteError; }
int RecordStore::LastOpenError() const { return state_->lastOpenError; }

}  // namespace shizi
