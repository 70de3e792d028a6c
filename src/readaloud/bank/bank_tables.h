// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a sound bank file: from its bytes to the character table and the
// recording table, or as much of them as the bytes allowed and where the
// reading stopped. The result depends on the bytes alone.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "readaloud/bank/byte_source.h"
#include "readaloud/bank/ht_dict.h"

namespace shizi {

// What one key stands for. A key stored with the null tag has no entry and
// reference number 0; lookups treat it as missing, a dump still shows it.
struct TableSlot {
  const CHtDict* entry = nullptr;
  std::uint64_t ref = 0;  // the entry's reference number in the file
};

// Keys are GBK byte strings in byte order (std::string compares bytes as
// unsigned); lookups take string views.
using BankTable = std::map<std::string, TableSlot, std::less<>>;

struct BankStop {
  std::uint64_t offset;  // file bytes read when the damage showed
  std::string reason;
};

struct BankTables {
  BankTable characters;
  BankTable recordings;
  // Owns every whole entry read, also those no key stands under any more.
  std::vector<std::unique_ptr<CHtDict>> entries;
  // Set when the file is damaged: the tables then hold the pairs whose
  // entries were whole before that point.
  std::optional<BankStop> damage;
};

// Reads the character table section, then the recording table section;
// bytes after them are left unread. Never throws.
BankTables ReadBankArchive(ByteSource& source);
BankTables ReadBankArchive(std::span<const std::uint8_t> bytes);
// The same tables, whose data blocks are lent where they lie in `bytes`,
// which must then outlive them; only a last block that the bytes cut short
// is copied, to be filled up with zeros.
BankTables ReadBankArchiveInPlace(std::span<const std::uint8_t> bytes);

}  // namespace shizi
