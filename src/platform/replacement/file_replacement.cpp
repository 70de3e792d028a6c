// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/replacement/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>
#include <string>

namespace shizi {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTailLength = 6;
constexpr std::string_view kTailLetters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Another writer's temporary file may hold a drawn name; a few draws more
// find a free one, unless the folder is full of them.
constexpr int kCreateAttempts = 100;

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

// Exactly the names CreateTemporary gives for `targetName`.
bool IsTemporaryOf(std::string_view name, std::string_view targetName) {
  if (!name.starts_with(targetName)) return false;
  name.remove_prefix(targetName.size());
  if (!name.starts_with(kTemporaryMark)) return false;
  name.remove_prefix(kTemporaryMark.size());
  return name.size() == kTailLength && std::all_of(name.begin(), name.end(), [](char c) {
           return kTailLetters.find(c) != std::string_view::npos;
         });
}

// A new file under a name nobody can foresee. The create is exclusive and
// never follows a link, so a name planted in the folder beforehand fails
// the create instead of sending the bytes elsewhere; and it asks for 0666,
// so that the kernel applies the umask as for any file the user makes.
int CreateTemporary(const std::string& target, std::string& temporary) {
  std::random_device random;
  std::uniform_int_distribution<std::size_t> letter(0, kTailLetters.size() - 1);
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    temporary = target;
    temporary += kTemporaryMark;
    for (std::size_t i = 0; i < kTailLength; ++i) temporary += kTailLetters[letter(random)];
    const int fd =
        ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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
  std::string temporary;
  const int fd = CreateTemporary(target.string(), temporary);
  if (fd < 0) {
    failure = errno;
    return std::nullopt;
  }
  FileLock newLock = FileLock::Adopt(fd);
  const bool written = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && WriteAll(fd, bytes) &&
                       ::fsync(fd) == 0 && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!written) {
    failure = errno;
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  SyncFolderOf(target);
  return newLock;
}

}  // namespace shizi
