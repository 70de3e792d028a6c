// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound bank entry as the bank file stores it, and the class record the
// archive reader finds it by. Entries are made by the reader, then only read:
// any number of speaking tasks may read one at the same time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/byte_block.h"

namespace shizi {

class BankArchive;
class CHtDict;

// What the archive reader needs to know of a class: the name and schema the
// file must carry, and how to make an empty object of it.
struct ArchiveClass {
  const char* className;
  std::uint16_t schema;
  std::unique_ptr<CHtDict> (*createObject)();
};

extern const ArchiveClass classCHtDict;

// A data block of a fixed size; an empty block (a size below 1 byte) is a
// data block all the same. Its bytes read as made zero-filled: what the file
// does not fill is zero. A block either owns its bytes, filled from the
// file, or is lent them where they lie in a source that keeps them (a
// mapped file), which saves the copy when the file holds all of them.
class DataBlock {
 public:
  // Owned bytes, to be filled. Throws std::bad_alloc when the memory cannot
  // be had.
  explicit DataBlock(std::size_t size);
  // Bytes that stay where they lie, valid for as long as their source.
  static DataBlock Lent(const std::uint8_t* bytes, std::size_t size);

  // The bytes to fill; null for a lent block.
  std::uint8_t* data() { return owned_.get(); }
  std::size_t size() const { return size_; }
  ByteBlock view() const { return {bytes_, size_}; }
  bool lent() const { return !owned_; }
  // Zeroes the bytes from `filled` on, which the file did not fill.
  void ZeroFrom(std::size_t filled);

 private:
  DataBlock(const std::uint8_t* bytes, std::size_t size)
      : bytes_(bytes), size_(size), madeZero_(true) {}
  struct Free {
    void operator()(std::uint8_t* p) const;
  };
  std::unique_ptr<std::uint8_t[], Free> owned_;
  const std::uint8_t* bytes_;
  std::size_t size_;
  bool madeZero_;
};

class CHtDict {
 public:
  static std::unique_ptr<CHtDict> CreateObject();
  const ArchiveClass& GetRuntimeClass() const { return classCHtDict; }
  // Reads this entry's fields from the archive and makes its data block.
  // Throws BankDamaged (see bank_archive.h) when the bytes do not allow it.
  void Serialize(BankArchive& ar);

  std::string m_strName;  // GBK
  std::string m_strInfo;  // GBK
  double m_dSize = 0;
  std::optional<DataBlock> m_hData;
};

}  // namespace shizi
