// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An open store file with an advisory lock (flock) on it, held until the
// object goes. Shared locks admit other shared openers; an exclusive lock
// admits nobody. Locks never wait: a lock that cannot be had is a failed
// open. flock locks belong to one open file, so two opens of one file in
// this process exclude each other like two processes do.
// An exclusive lock is for a writer, and a writer writes the name it was
// given: it is taken on that name itself, never through a symbolic link,
// so that nobody can point the program's own file at another file.
#include <filesystem>
#include <optional>
#include <string>

namespace shizi {

enum class LockKind { Shared, Exclusive };

class FileLock {
 public:
  // Opens `path` for reading and locks it. Nothing when the file cannot be
  // opened or another opener holds a lock in the way; `error` then gets the
  // errno (ENOENT: no such file, EWOULDBLOCK: locked, ELOOP: an exclusive
  // lock asked of a symbolic link).
  static std::optional<FileLock> Acquire(const std::filesystem::path& path, LockKind kind,
                                         int* error = nullptr);
  // Takes over an open, already locked descriptor.
  static FileLock Adopt(int fd) { return FileLock(fd); }

  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The whole file, read through the locked descriptor; false when it is
  // not a regular file, longer than maxBytes or unreadable.
  bool ReadAll(std::string& bytes, std::size_t maxBytes) const;

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace shizi
