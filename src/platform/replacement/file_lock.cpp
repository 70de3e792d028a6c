// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/replacement/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/whole_file.h"

namespace shizi {
namespace {

// A writer replaces a store by renaming a new file over it. Between our
// open and our lock the name may thus come to mean another file; the lock
// then holds a file nobody will find by name, and we try again.
constexpr int kLockAttempts = 5;

bool StillNamedBy(int fd, const std::filesystem::path& path, LockKind kind) {
  struct stat opened {
  }, named{};
  const int statResult =
      kind == LockKind::Exclusive ? ::lstat(path.c_str(), &named) : ::stat(path.c_str(), &named);
  return ::fstat(fd, &opened) == 0 && statResult == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// A lock belongs to the open file, which a child forked by any thread of the
// process (a library starting a helper program, say) shares until it execs
// or ends: a mere close would leave the file locked for that while, and a
// file just written and closed would refuse its writer's next open. An
// explicit unlock frees it at once, whoever else still holds the file.
void Release(int fd) {
  if (fd < 0) return;
  ::flock(fd, LOCK_UN);
  ::close(fd);
}

}  // namespace

std::optional<FileLock> FileLock::Acquire(const std::filesystem::path& path, LockKind kind,
                                          int* error) {
  int lastError = EAGAIN;
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    // Non-blocking, or a FIFO of that name would hang the open.
    const int noFollow = kind == LockKind::Exclusive ? O_NOFOLLOW : 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | noFollow);
    if (fd < 0) {
      lastError = errno;
      break;
    }
    if (::flock(fd, (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
      lastError = errno;
      ::close(fd);
      break;
    }
    if (StillNamedBy(fd, path, kind)) return FileLock(fd);
    Release(fd);
  }
  if (error) *error = lastError;
  return std::nullopt;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileLock::~FileLock() { Release(fd_); }

bool FileLock::ReadAll(std::string& bytes, std::size_t maxBytes) const {
  WholeFile file = ReadWholeFile(fd_, maxBytes);
  if (!file) return false;
  bytes = std::move(file.bytes);
  return true;
}

}  // namespace shizi
