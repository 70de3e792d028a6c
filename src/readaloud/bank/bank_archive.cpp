// SPDX-License-Identifier: GPL-3.0-or-later
#include "readaloud/bank/bank_archive.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/little_endian.h"
#include "platform/text/text_codec.h"

namespace shizi {
namespace {

constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kLongTag = 0x7FFF;
constexpr std::uint16_t kClassTagBit = 0x8000;
constexpr std::uint32_t kLongClassTagBit = 0x80000000u;

// Every class the bank may name; the file finds a class by its name.
const ArchiveClass* const kKnownClasses[] = {&classCHtDict};

}  // namespace

void BankArchive::Damaged(const char* reason) const { throw BankDamaged{position(), reason}; }

bool BankArchive::Refill() {
  if (atEnd_) return false;
  consumed_ += end_;
  next_ = 0;
  end_ = source_.Read(buffer_.data(), buffer_.size());
  if (end_ == 0) atEnd_ = true;
  return end_ > 0;
}

std::size_t BankArchive::ReadAvailable(std::uint8_t* dst, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    if (next_ == end_ && size - done >= buffer_.size() && !atEnd_) {
      // A recording's bytes go straight into its block, and the next
      // buffer-full comes along in the same request: passing them through
      // the buffer would copy them twice and ask the file twice as often.
      // The file is still read once, front to back.
      consumed_ += end_;
      next_ = 0;
      auto [got, along] = source_.ReadAlong({dst + done, size - done}, buffer_);
      end_ = along;
      if (got == 0) atEnd_ = true;
      consumed_ += got;
      done += got;
      continue;
    }
    if (next_ == end_ && !Refill()) break;
    std::size_t take = std::min(end_ - next_, size - done);
    std::memcpy(dst + done, buffer_.data() + next_, take);
    next_ += take;
    done += take;
  }
  return done;
}

void BankArchive::ReadExactly(std::uint8_t* dst, std::size_t size, const char* reasonAtEnd) {
  if (ReadAvailable(dst, size) != size) Damaged(reasonAtEnd);
}

std::uint8_t BankArchive::ReadU8() {
  if (next_ == end_ && !Refill()) Damaged("file ends early");
  return buffer_[next_++];
}

std::uint16_t BankArchive::ReadU16() {
  std::uint8_t b[2];
  ReadExactly(b, sizeof b, "file ends early");
  return little_endian::U16(b);
}

std::uint32_t BankArchive::ReadU32() {
  std::uint8_t b[4];
  ReadExactly(b, sizeof b, "file ends early");
  return little_endian::U32(b);
}

double BankArchive::ReadDouble() {
  std::uint8_t b[8];
  ReadExactly(b, sizeof b, "file ends early");
  return std::bit_cast<double>(little_endian::U64(b));
}

std::string BankArchive::ReadText() {
  bool wide = false;
  std::uint64_t length = ReadU8();
  if (length == 0xFF) {
    std::uint16_t word = ReadU16();
    if (word == 0xFFFE) {
      // A UTF-16 text: its length follows again, counting 16-bit units. A
      // second 0xFFFE there is a plain length; there is no third form.
      wide = true;
      length = ReadU8();
      if (length == 0xFF) word = ReadU16();
    }
    if (length == 0xFF) length = word < 0xFFFF ? word : ReadU32();
  }
  std::uint64_t byteCount = wide ? length * 2 : length;

  // The length is not trusted with an allocation: the text grows only by the
  // bytes that are really there, so a damaged length ends at the file's end.
  std::string text;
  while (text.size() < byteCount) {
    if (next_ == end_ && !Refill()) Damaged("file ends inside a text");
    std::size_t take =
        static_cast<std::size_t>(std::min<std::uint64_t>(end_ - next_, byteCount - text.size()));
    text.append(reinterpret_cast<const char*>(buffer_.data() + next_), take);
    next_ += take;
  }
  return wide ? Utf16LeToGbk(text) : text;
}

bool BankArchive::DataMayFit(std::size_t size) const {
  return shortDataAllowed_ || !sourceSize_ || position() > *sourceSize_ ||
         size <= *sourceSize_ - position();
}

std::size_t BankArchive::ReadData(std::uint8_t* dst, std::size_t size) {
  std::size_t got = ReadAvailable(dst, size);
  if (got != size && !shortDataAllowed_) Damaged("file ends inside an entry's data");
  return got;
}

const std::uint8_t* BankArchive::LendData(std::size_t size) {
  const std::uint8_t* lent = source_.Lend(position(), size);
  if (lent == nullptr) return nullptr;
  // The block's first bytes may sit in the buffer already; the source moves
  // over the rest, so that the next refill starts right after the block.
  const std::size_t buffered = std::min(end_ - next_, size);
  next_ += buffered;
  if (buffered < size) {
    consumed_ += end_;
    next_ = end_ = 0;
    const std::size_t skipped = source_.Skip(size - buffered);
    consumed_ += skipped;
    if (skipped != size - buffered) Damaged("file ends inside an entry's data");
  }
  return lent;
}

const ArchiveClass& BankArchive::ReadClassDescription() {
  std::uint16_t schema = ReadU16();
  std::uint16_t nameLength = ReadU16();
  if (nameLength > kMaxClassNameBytes) Damaged("class name too long");
  char name[kMaxClassNameBytes];
  ReadExactly(reinterpret_cast<std::uint8_t*>(name), nameLength, "file ends early");
  std::string_view stored(name, nameLength);
  for (const ArchiveClass* cls : kKnownClasses) {
    if (stored != cls->className) continue;
    if (schema != cls->schema) Damaged("class schema differs");
    numbered_.push_back({cls, nullptr});
    return *cls;
  }
  Damaged("unknown class");
}

std::unique_ptr<CHtDict> BankArchive::ReadNewEntry(const ArchiveClass& cls, std::uint64_t* ref) {
  std::unique_ptr<CHtDict> entry = cls.createObject();
  // The number is taken before the fields are read, as the writer counted.
  numbered_.push_back({nullptr, entry.get()});
  *ref = numbered_.size() - 1;
  entry->Serialize(*this);
  return entry;
}

EntryReference BankArchive::ReadEntryReference() {
  EntryReference result;
  std::uint16_t tag = ReadU16();
  if (tag == kNullTag) return result;
  if (tag == kNewClassTag) {
    const ArchiveClass& cls = ReadClassDescription();
    result.created = ReadNewEntry(cls, &result.ref);
    result.entry = result.created.get();
    return result;
  }

  bool classTag;
  std::uint64_t number;
  if (tag == kLongTag) {
    std::uint32_t longTag = ReadU32();
    classTag = (longTag & kLongClassTagBit) != 0;
    number = longTag & ~kLongClassTagBit;
  } else {
    classTag = (tag & kClassTagBit) != 0;
    number = tag & ~kClassTagBit;
  }

  // Number 0 names nothing: only the two-byte null tag stands for no entry.
  bool known = number > 0 && number < numbered_.size();
  if (classTag) {
    if (!known || numbered_[number].cls == nullptr) Damaged("bad class reference");
    result.created = ReadNewEntry(*numbered_[number].cls, &result.ref);
    result.entry = result.created.get();
  } else {
    if (!known || numbered_[number].entry == nullptr) Damaged("bad entry reference");
    result.entry = numbered_[number].entry;
    result.ref = number;
  }
  return result;
}

}  // namespace shizi
