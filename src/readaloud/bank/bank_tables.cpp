// SPDX-License-Identifier: GPL-3.0-or-later
#include "readaloud/bank/bank_tables.h"

#include <exception>
#include <new>

#include "readaloud/bank/bank_archive.h"

namespace shizi {
namespace {

void ReadSection(BankArchive& ar, BankTable& table, std::vector<std::unique_ptr<CHtDict>>& entries,
                 bool lastSection) {
  // The count is not trusted with an allocation either: every pair takes at
  // least three bytes, so a damaged count ends at the file's end.
  std::uint64_t count = ar.ReadU16();
  if (count == 0xFFFF) count = ar.ReadU32();
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string key = ar.ReadText();
    ar.AllowShortData(lastSection && i + 1 == count);
    EntryReference reference = ar.ReadEntryReference();
    ar.AllowShortData(false);
    // Only here, with its entry whole, does a pair enter the table.
    if (reference.created) entries.push_back(std::move(reference.created));
    table.insert_or_assign(std::move(key), TableSlot{reference.entry, reference.ref});
  }
}

}  // namespace

BankTables ReadBankArchive(ByteSource& source) {
  BankTables tables;
  BankArchive ar(source);
  try {
    ReadSection(ar, tables.characters, tables.entries, false);
    ReadSection(ar, tables.recordings, tables.entries, true);
  } catch (const BankDamaged& damaged) {
    tables.damage = BankStop{damaged.offset, damaged.reason};
  } catch (const std::bad_alloc&) {
    tables.damage = BankStop{ar.position(), "no memory for a block"};
  } catch (const std::exception& e) {
    tables.damage = BankStop{ar.position(), e.what()};
  }
  return tables;
}

BankTables ReadBankArchive(std::span<const std::uint8_t> bytes) {
  MemoryByteSource source(bytes);
  return ReadBankArchive(source);
}

BankTables ReadBankArchiveInPlace(std::span<const std::uint8_t> bytes) {
  MemoryByteSource source(bytes, Lending::Yes);
  return ReadBankArchive(source);
}

}  // namespace shizi
