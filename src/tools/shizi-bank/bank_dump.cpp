// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shizi-bank/bank_dump.h"

#include <sodium.h>

#include <cstdio>
#include <map>
#include <string_view>

namespace shizi {
namespace {

std::string Hex(std::string_view bytes) {
  std::string out(bytes.size() * 2 + 1, '\0');  // sodium_bin2hex ends it with a NUL
  sodium_bin2hex(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                 bytes.size());
  out.pop_back();
  return out;
}

std::string TextField(std::string_view gbk) { return gbk.empty() ? "-" : Hex(gbk); }

std::string DataField(const CHtDict& entry) {
  if (!entry.m_hData) return "none";
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, entry.m_hData->view().data, entry.m_hData->size());
  return std::to_string(entry.m_hData->size()) + ":" +
         Hex({reinterpret_cast<const char*>(digest), sizeof digest});
}

std::string SizeField(double size) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", size);
  return text;
}

void AppendKeys(std::string& out, const char* label, const BankTable& table,
                std::map<std::uint64_t, const CHtDict*>& shown) {
  // std::map keeps the keys in ascending byte order already.
  for (const auto& [key, slot] : table) {
    out += label;
    out += ' ';
    out += TextField(key);
    out += ' ';
    out += slot.entry ? std::to_string(slot.ref) : "null";
    out += '\n';
    if (slot.entry) shown.emplace(slot.ref, slot.entry);
  }
}

}  // namespace

std::string FormatBankDump(const BankTables& tables) {
  std::string out;
  std::map<std::uint64_t, const CHtDict*> shown;
  AppendKeys(out, "character", tables.characters, shown);
  AppendKeys(out, "recording", tables.recordings, shown);
  for (const auto& [ref, entry] : shown) {
    out += "entry " + std::to_string(ref) + " name=" + TextField(entry->m_strName) +
           " info=" + TextField(entry->m_strInfo) + " size=" + SizeField(entry->m_dSize) +
           " data=" + DataField(*entry) + "\n";
  }
  out += tables.damage ? "damaged\n" : "ok\n";
  return out;
}

}  // namespace shizi
