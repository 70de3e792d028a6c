// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace shizi {
namespace {

FileReadError OpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileReadError::Missing;
    case EACCES:
    case EPERM:
      return FileReadError::NoRight;
    default:
      return FileReadError::Unreadable;
  }
}

WholeFile Failed(FileReadError error, int systemError = 0) {
  WholeFile failed;
  failed.error = error;
  failed.systemError = systemError;
  return failed;
}

}  // namespace

std::string WholeFile::Reason() const {
  switch (error) {
    case FileReadError::None:
      return "read";
    case FileReadError::Missing:
      return "no such file";
    case FileReadError::NoRight:
      return "no right to read it";
    case FileReadError::NotRegularFile:
      return "not a regular file";
    case FileReadError::TooLarge:
      return "larger than a file of its kind can be";
    case FileReadError::Unreadable:
      break;
  }
  return systemError ? std::strerror(systemError) : "cannot be read";
}

OpenedFile OpenRegularFile(const std::string& path) {
  // O_NONBLOCK: the open of a FIFO without a writer, or of some devices,
  // would otherwise wait for ever. O_NOCTTY: a terminal there never becomes
  // the process's own.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {.error = OpenError(errno), .systemError = errno};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return {.error = FileReadError::Unreadable, .systemError = error};
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return {.error = FileReadError::NotRegularFile};
  }
  // A regular file ignores the flag; cleared all the same, so that the
  // descriptor means what it says to whoever reads it.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return {.fd = fd, .size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0))};
}

WholeFile ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  const OpenedFile opened = OpenRegularFile(path);
  if (opened.fd < 0) return Failed(opened.error, opened.systemError);
  WholeFile file = ReadWholeFile(opened.fd, maxBytes);
  ::close(opened.fd);
  return file;
}

WholeFile ReadWholeFile(int fd, std::size_t maxBytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return Failed(FileReadError::Unreadable, errno);
  if (!S_ISREG(info.st_mode)) return Failed(FileReadError::NotRegularFile);
  maxBytes = std::min(maxBytes, std::numeric_limits<std::size_t>::max() - 1);
  const auto sizeAtOpen = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
  if (sizeAtOpen > maxBytes) return Failed(FileReadError::TooLarge);

  // The size is what the file held a moment ago; it is read until its end
  // all the same, and one byte more than the bound is room enough to see
  // that it grew beyond it.
  WholeFile file;
  std::string& bytes = file.bytes;
  bytes.resize(std::min(sizeAtOpen, maxBytes) + 1);
  std::size_t done = 0;
  while (true) {
    if (done == bytes.size()) {
      if (done > maxBytes) return Failed(FileReadError::TooLarge);
      bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
    }
    const ssize_t n =
        ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failed(FileReadError::Unreadable, errno);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > maxBytes) return Failed(FileReadError::TooLarge);
  bytes.resize(done);
  return file;
}

}  // namespace shizi
