// SPDX-License-Identifier: GPL-3.0-or-later
#include "readaloud/bank/byte_source.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/whole_file.h"

namespace shizi {

std::size_t ByteSource::Skip(std::size_t max) {
  std::uint8_t scratch[4096];
  std::size_t done = 0;
  while (done < max) {
    std::size_t got = Read(scratch, std::min(sizeof scratch, max - done));
    if (got == 0) break;
    done += got;
  }
  return done;
}

std::size_t MemoryByteSource::Read(std::uint8_t* dst, std::size_t max) {
  std::size_t n = std::min(max, bytes_.size() - next_);
  if (n > 0) std::memcpy(dst, bytes_.data() + next_, n);
  next_ += n;
  return n;
}

const std::uint8_t* MemoryByteSource::Lend(std::uint64_t offset, std::size_t size) const {
  if (lending_ == Lending::No || offset > bytes_.size() || size > bytes_.size() - offset) {
    return nullptr;
  }
  return bytes_.data() + offset;
}

std::size_t MemoryByteSource::Skip(std::size_t max) {
  std::size_t n = std::min(max, bytes_.size() - next_);
  next_ += n;
  return n;
}

FileByteSource::FileByteSource(const std::string& path) {
  if (path.empty()) return;
  // The open of a FIFO or a device could wait for ever, and every speaking
  // task after this one would wait behind it: only regular files, opened
  // without waiting.
  const OpenedFile opened = OpenRegularFile(path);
  fd_ = opened.fd;
  if (fd_ >= 0) size_ = opened.size;
}

FileByteSource::~FileByteSource() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t FileByteSource::Read(std::uint8_t* dst, std::size_t max) {
  if (fd_ < 0) return 0;
  std::size_t done = 0;
  // A short read from read(2) is not the end of the file; only 0 is.
  while (done < max) {
    ssize_t n = ::read(fd_, dst + done, max - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::pair<std::size_t, std::size_t> FileByteSource::ReadAlong(std::span<std::uint8_t> first,
                                                              std::span<std::uint8_t> then) {
  if (fd_ < 0) return {0, 0};
  std::size_t done = 0;
  while (done < first.size()) {
    iovec parts[2] = {{first.data() + done, first.size() - done}, {then.data(), then.size()}};
    ssize_t n = ::readv(fd_, parts, 2);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    std::size_t got = static_cast<std::size_t>(n);
    if (got > first.size() - done) return {first.size(), got - (first.size() - done)};
    done += got;
  }
  return {done, 0};
}

}  // namespace shizi
