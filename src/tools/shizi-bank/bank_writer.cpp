// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank_writer.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "platform/little_endian.h"

namespace shizi {
namespace {

constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kLongTag = 0x7FFF;
constexpr std::uint32_t kLongClassTag = 0x80000000u;
constexpr std::uint16_t kLongCount = 0xFFFF;
constexpr std::string_view kClassName = "CHtDict";
constexpr std::uint16_t kSchema = 0;

class ArchiveOut {
 public:
  explicit ArchiveOut(std::string& bytes) : bytes_(bytes) {}

  void U16(std::uint16_t v) { little_endian::AppendU16(bytes_, v); }
  void U32(std::uint32_t v) { little_endian::AppendU32(bytes_, v); }
  void F64(double v) { little_endian::AppendU64(bytes_, std::bit_cast<std::uint64_t>(v)); }
  void Raw(std::string_view v) { bytes_ += v; }

  // The 2-byte form stops at 0xFFFD because 0xFFFE announces UTF-16 text and
  // 0xFFFF the 4-byte length.
  void Text(std::string_view text) {
    const std::size_t n = text.size();
    if (n < 0xFF) {
      bytes_ += static_cast<char>(n);
    } else if (n < 0xFFFE) {
      bytes_ += static_cast<char>(0xFF);
      U16(static_cast<std::uint16_t>(n));
    } else {
      bytes_ += static_cast<char>(0xFF);
      U16(0xFFFF);
      U32(Checked32(n));
    }
    Raw(text);
  }

  void Count(std::size_t n) {
    if (n < kLongCount) {
      U16(static_cast<std::uint16_t>(n));
    } else {
      U16(kLongCount);
      U32(Checked32(n));
    }
  }

  static std::uint32_t Checked32(std::size_t n) {
    if (n > std::numeric_limits<std::uint32_t>::max())
      throw std::length_error("sound bank item over 4 GiB");
    return static_cast<std::uint32_t>(n);
  }

 private:
  std::string& bytes_;
};

// Reference numbers run over the whole archive: the class description and
// every new entry take the next one, so both tables are written by one
// instance.
class BankArchiveWriter {
 public:
  BankArchiveWriter(const BankImage& image, std::string& bytes) : image_(image), out_(bytes) {}

  void Table(const std::vector<BankPair>& pairs) {
    out_.Count(pairs.size());
    for (const BankPair& pair : pairs) {
      out_.Text(pair.key);
      Reference(pair.entry);
    }
  }

 private:
  void Reference(std::size_t index) {
    const BankEntry& entry = image_.entries.at(index);
    if (const auto seen = written_.find(index); seen != written_.end()) {
      Tag(seen->second, 0);
      return;
    }
    // Two numbers at most per entry; the long tag has 31 bits for them.
    if (nextNumber_ > 0x7FFFFFFDu) throw std::length_error("too many sound bank entries");
    if (classNumber_ == 0) {
      out_.U16(kNewClassTag);
      out_.U16(kSchema);
      out_.U16(static_cast<std::uint16_t>(kClassName.size()));
      out_.Raw(kClassName);
      classNumber_ = nextNumber_++;
    } else {
      Tag(classNumber_, kClassTag);
    }
    written_.emplace(index, nextNumber_++);
    out_.Text(entry.name);
    out_.Text(entry.info);
    out_.F64(static_cast<double>(entry.data.size()));
    out_.Raw(entry.data);
  }

  // A number from 1 to 0x7FFE fits the short tag; the long tag carries the
  // class mark in bit 31 instead of bit 15.
  void Tag(std::uint32_t number, std::uint16_t classMark) {
    if (number < kLongTag) {
      out_.U16(static_cast<std::uint16_t>(classMark | number));
    } else {
      out_.U16(kLongTag);
      out_.U32((classMark != 0 ? kLongClassTag : 0) | number);
    }
  }

  const BankImage& image_;
  ArchiveOut out_;
  std::unordered_map<std::size_t, std::uint32_t> written_;
  std::uint32_t classNumber_ = 0;
  std::uint32_t nextNumber_ = 1;
};

}  // namespace

std::string WriteBank(const BankImage& image) {
  std::string bytes;
  BankArchiveWriter writer(image, bytes);
  writer.Table(image.characters);
  writer.Table(image.recordings);
  return bytes;
}

}  // namespace shizi
