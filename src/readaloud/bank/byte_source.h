// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the archive reader gets its bytes from, front to back: a file on
// disk, or bytes already in memory (tests, fuzzing). A source belongs to one
// reader on one thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace shizi {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Copies up to `max` next bytes to `dst`; 0 only at the end. A read error
  // counts as the end: the reader then sees a file that stops early.
  virtual std::size_t Read(std::uint8_t* dst, std::size_t max) = 0;
  // Fills `first` as Read does, and puts what one request to the source
  // brings along after it into `then`; returns the byte counts of both.
  // Lets a large block and the next buffer-full arrive together.
  virtual std::pair<std::size_t, std::size_t> ReadAlong(std::span<std::uint8_t> first,
                                                        std::span<std::uint8_t> then) {
    static_cast<void>(then);
    return {Read(first.data(), first.size()), 0};
  }
  // All the bytes the source holds, when known before reading.
  virtual std::optional<std::uint64_t> Size() const { return std::nullopt; }
};

class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t Read(std::uint8_t* dst, std::size_t max) override;
  std::optional<std::uint64_t> Size() const override { return bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

class FileByteSource final : public ByteSource {
 public:
  explicit FileByteSource(const std::string& path);
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  // False when the path names no readable regular file (missing, a folder,
  // a FIFO or device, no right).
  bool isOpen() const { return fd_ >= 0; }
  std::size_t Read(std::uint8_t* dst, std::size_t max) override;
  std::pair<std::size_t, std::size_t> ReadAlong(std::span<std::uint8_t> first,
                                                std::span<std::uint8_t> then) override;
  std::optional<std::uint64_t> Size() const override { return size_; }

 private:
  int fd_ = -1;
  std::optional<std::uint64_t> size_;  // at opening
};

}  // namespace shizi
