// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the archive reader gets its bytes from, front to back: a file on
// disk, or bytes already in memory (a mapped file, tests, fuzzing). A source
// belongs to one reader on one thread.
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
  // Where the `size` bytes from `offset` on lie, when the source lends its
  // bytes (they stay put for as long as what is read from them) and holds
  // all of these; null otherwise, and the reader copies them.
  virtual const std::uint8_t* Lend(std::uint64_t offset, std::size_t size) const {
    static_cast<void>(offset);
    static_cast<void>(size);
    return nullptr;
  }
  // Passes over up to `max` next bytes; returns how many there were.
  virtual std::size_t Skip(std::size_t max);
};

// Whether a reader may take blocks where they lie in the source's memory.
enum class Lending { No, Yes };

class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const std::uint8_t> bytes, Lending lending = Lending::No)
      : bytes_(bytes), lending_(lending) {}
  std::size_t Read(std::uint8_t* dst, std::size_t max) override;
  std::optional<std::uint64_t> Size() const override { return bytes_.size(); }
  const std::uint8_t* Lend(std::uint64_t offset, std::size_t size) const override;
  std::size_t Skip(std::size_t max) override;

 private:
  std::span<const std::uint8_t> bytes_;
  Lending lending_;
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
