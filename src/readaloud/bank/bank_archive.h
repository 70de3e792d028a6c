// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The loading side of the bank's archive format: a 4096-byte sequential read
// buffer over a byte source, the little-endian fields, texts, and entry
// references with the reference numbers that run through the whole file.
// One archive reads one file once, on one thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "readaloud/bank/byte_source.h"
#include "readaloud/bank/ht_dict.h"

namespace shizi {

// The bytes cannot be read on: where the reader stopped and why.
struct BankDamaged {
  std::uint64_t offset;  // bytes of the file consumed when the fault showed
  const char* reason;
};

// What an entry reference in the file stands for.
struct EntryReference {
  const CHtDict* entry = nullptr;  // null for the null tag
  std::uint64_t ref = 0;           // the entry's reference number; 0 for null
  // Set when the reference brought a new, whole entry; its owner is the caller.
  std::unique_ptr<CHtDict> created;
};

class BankArchive {
 public:
  static constexpr std::size_t kBufferSize = 4096;
  // A recording is a few seconds of WAV, tens of kilobytes. A data block is
  // made to its full size before its bytes are read, so a damaged size must
  // not be able to ask for more than this: 64 MiB per block.
  static constexpr std::size_t kMaxBlockBytes = std::size_t{64} << 20;
  // Class names in the file are read into a fixed buffer of this size.
  static constexpr std::size_t kMaxClassNameBytes = 63;

  explicit BankArchive(ByteSource& source) : source_(source) {}
  BankArchive(const BankArchive&) = delete;
  BankArchive& operator=(const BankArchive&) = delete;

  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::uint32_t ReadU32();
  double ReadDouble();
  // A text in any of its length forms; UTF-16LE texts come back as GBK.
  std::string ReadText();
  // Reads a data block's bytes and returns how many the file had: fewer
  // only for the one entry allowed to end early (see AllowShortData).
  std::size_t ReadData(std::uint8_t* dst, std::size_t size);
  // Where a data block's `size` bytes lie in the source, passed over, when
  // the source lends them all; null, with nothing read, otherwise.
  const std::uint8_t* LendData(std::size_t size);
  EntryReference ReadEntryReference();

  // The last entry of the file may end inside its data: the bank is then
  // loaded with the missing bytes as zeros.
  void AllowShortData(bool allow) { shortDataAllowed_ = allow; }
  // False when a data block of `size` bytes is sure to be cut short where
  // that is damage, so that no block is made for it.
  bool DataMayFit(std::size_t size) const;

  std::uint64_t position() const { return consumed_ + next_; }
  [[noreturn]] void Damaged(const char* reason) const;

 private:
  // Copies up to `size` bytes; returns how many the file still had.
  std::size_t ReadAvailable(std::uint8_t* dst, std::size_t size);
  void ReadExactly(std::uint8_t* dst, std::size_t size, const char* reasonAtEnd);
  bool Refill();
  const ArchiveClass& ReadClassDescription();
  std::unique_ptr<CHtDict> ReadNewEntry(const ArchiveClass& cls, std::uint64_t* ref);

  ByteSource& source_;
  const std::optional<std::uint64_t> sourceSize_ = source_.Size();
  std::array<std::uint8_t, kBufferSize> buffer_{};
  std::size_t next_ = 0;        // next unread byte in buffer_
  std::size_t end_ = 0;         // bytes valid in buffer_
  std::uint64_t consumed_ = 0;  // file bytes before buffer_[0]
  bool atEnd_ = false;
  bool shortDataAllowed_ = false;

  // By reference number: the class description or the entry it names.
  // Number 0 stands for the null tag and names nothing.
  struct Numbered {
    const ArchiveClass* cls = nullptr;
    const CHtDict* entry = nullptr;
  };
  std::vector<Numbered> numbered_{Numbered{}};
};

}  // namespace shizi
