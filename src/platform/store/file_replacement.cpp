// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace shizi {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
// mkostemp's six characters, and the sixteen lower-case hex digits earlier
// versions drew themselves: their leftovers may still lie beside a target.
constexpr std::string_view kTemplateTail = "XXXXXX";
constexpr std::size_t kOldSuffixLength = 16;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The mode a plain open(O_CREAT, 0666) would give, as mkostemp makes its
// file private. The mask is read, not set and put back: umask() changes it
// for every thread of the process in between.
mode_t CreationMode() {
  unsigned int mask = 0;
  bool found = false;
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[128];
    while (!found && std::fgets(line, sizeof line, status)) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(status);
  }
  if (!found) {  // no /proc: the only other way to learn it
    mask = ::umask(0);
    ::umask(static_cast<mode_t>(mask));
  }
  return 0666 & ~static_cast<mode_t>(mask);
}

// Exactly the names mkostemp gives for `targetName`, or earlier versions
// gave.
bool IsTemporaryOf(std::string_view name, std::string_view targetName) {
  if (!name.starts_with(targetName)) return false;
  name.remove_prefix(targetName.size());
  if (!name.starts_with(kTemporaryMark)) return false;
  name.remove_prefix(kTemporaryMark.size());
  const auto all = [name](auto is) { return std::all_of(name.begin(), name.end(), is); };
  if (name.size() == kTemplateTail.size()) {
    return all([](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
  }
  return name.size() == kOldSuffixLength &&
         all([](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// A writer that was killed between creating its temporary file and renaming
// it leaves that file behind. A live writer holds its temporary file locked
// from creation to rename, so a leftover is one that can be locked here;
// only names of this target's own pattern are ever touched.
void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
  const int folderFd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return;
  std::unique_ptr<DIR, DirCloser> dir(::fdopendir(folderFd));
  if (!dir) {
    ::close(folderFd);
    return;
  }
  const std::string targetName = target.filename().string();
  while (const dirent* entry = ::readdir(dir.get())) {
    if (!IsTemporaryOf(entry->d_name, targetName)) continue;
    const int fd =
        ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        S_ISREG(opened.st_mode) &&
        ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
      ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::close(fd);
  }
}

void SyncFolderOf(const std::filesystem::path& target) {
  const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename has happened; a folder that cannot be synced (some file
  // systems refuse) leaves it merely less durable, not torn.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<FileLock> ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                                    TargetLock targetLock, int* error) {
  int ignored = 0;
  int& failure = error ? *error : ignored;
  // Held until the rename is done, so that nobody opens the old file in
  // between and reads it while it loses its name.
  std::optional<FileLock> oldLock;
  if (targetLock == TargetLock::Check) {
    int lockError = 0;
    oldLock = FileLock::Acquire(target, LockKind::Exclusive, &lockError);
    // A symbolic link is replaced as a name; the file it points to is no
    // business of ours and nobody's lock on it matters here.
    if (!oldLock && lockError != ENOENT && lockError != ELOOP) {
      failure = lockError;
      return std::nullopt;
    }
  }

  RemoveLeftoverTemporaries(target);
  // mkostemp creates with O_EXCL, so a link planted under the name it
  // picks is never followed.
  std::string temporary = target.string();
  temporary += kTemporaryMark;
  temporary += kTemplateTail;
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    failure = errno;
    return std::nullopt;
  }
  FileLock newLock = FileLock::Adopt(fd);
  const bool written = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fchmod(fd, CreationMode()) == 0 &&
                       WriteAll(fd, bytes) && ::fsync(fd) == 0 &&
                       ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!written) {
    failure = errno;
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  SyncFolderOf(target);
  return newLock;
}

}  // namespace shizi
