// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/store/store_key.h"

namespace shizi {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
  std::uint8_t random[8];
  FillRandom(random, sizeof random);
  char suffix[2 * sizeof random + 1];
  for (std::size_t i = 0; i < sizeof random; ++i) {
    std::snprintf(suffix + 2 * i, 3, "%02x", random[i]);
  }
  std::filesystem::path temporary = target;
  temporary += ".tmp-";
  temporary += suffix;
  return temporary;
}

void SyncFolderOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename has happened; a folder that cannot be synced (some file
  // systems refuse) leaves it merely less durable, not torn.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<FileLock> ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                                    TargetLock targetLock) {
  // Held until the rename is done, so that nobody opens the old file in
  // between and reads it while it loses its name.
  std::optional<FileLock> oldLock;
  if (targetLock == TargetLock::Check) {
    int error = 0;
    oldLock = FileLock::Acquire(target, LockKind::Exclusive, &error);
    if (!oldLock && error != ENOENT) return std::nullopt;
  }

  const std::filesystem::path temporary = TemporaryBeside(target);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return std::nullopt;
  FileLock newLock = FileLock::Adopt(fd);
  const bool written = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && WriteAll(fd, bytes) &&
                       ::fsync(fd) == 0 && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!written) {
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  SyncFolderOf(target);
  return newLock;
}

}  // namespace shizi
