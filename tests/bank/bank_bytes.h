// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds sound bank files byte by byte for tests, fuzzing seeds and the
// benchmark, so that each fixture shows the exact form it is about.
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/little_endian.h"

namespace shizi::testing {

class BankBytes {
 public:
  BankBytes& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  BankBytes& U16(std::uint16_t v) {
    little_endian::AppendU16(bytes, v);
    return *this;
  }
  BankBytes& U32(std::uint32_t v) {
    little_endian::AppendU32(bytes, v);
    return *this;
  }
  BankBytes& Double(double d) {
    little_endian::AppendU64(bytes, std::bit_cast<std::uint64_t>(d));
    return *this;
  }
  BankBytes& Raw(std::string_view s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }

  // Section counts: the short form, and 0xFFFF with the real count after it.
  BankBytes& Count(std::uint16_t n) { return U16(n); }
  BankBytes& LongCount(std::uint32_t n) { return U16(0xFFFF).U32(n); }

  // Texts in each length form; `s` is written as it stands.
  BankBytes& Text(std::string_view s) {
    if (s.size() > 254) throw std::length_error("Text: use Text16 or Text32");
    return U8(static_cast<std::uint8_t>(s.size())).Raw(s);
  }
  BankBytes& Text16(std::string_view s) {
    return U8(0xFF).U16(static_cast<std::uint16_t>(s.size())).Raw(s);
  }
  BankBytes& Text32(std::string_view s) {
    return U8(0xFF).U16(0xFFFF).U32(static_cast<std::uint32_t>(s.size())).Raw(s);
  }
  // UTF-16LE text; `units` are the 16-bit units, `lengthForm` 1, 2 or 4
  // bytes of length after the 0xFF 0xFFFE marker.
  BankBytes& WideText(std::u16string_view units, int lengthForm = 1) {
    U8(0xFF).U16(0xFFFE);
    auto n = static_cast<std::uint32_t>(units.size());
    if (lengthForm == 1) U8(static_cast<std::uint8_t>(n));
    if (lengthForm == 2) U8(0xFF).U16(static_cast<std::uint16_t>(n));
    if (lengthForm == 4) U8(0xFF).U16(0xFFFF).U32(n);
    for (char16_t u : units) U16(u);
    return *this;
  }

  // Entry references.
  BankBytes& NullTag() { return U16(0x0000); }
  BankBytes& NewClass(std::uint16_t schema = 0, std::string_view name = "CHtDict") {
    return U16(0xFFFF).U16(schema).U16(static_cast<std::uint16_t>(name.size())).Raw(name);
  }
  BankBytes& ClassTag(std::uint16_t classRef) { return U16(0x8000 | classRef); }
  BankBytes& BackRef(std::uint16_t ref) { return U16(ref); }
  BankBytes& LongClassTag(std::uint32_t classRef) {
    return U16(0x7FFF).U32(0x80000000u | classRef);
  }
  BankBytes& LongBackRef(std::uint32_t ref) { return U16(0x7FFF).U32(ref); }

  // An entry's fields, m_dSize given apart from the data written after it.
  BankBytes& Fields(std::string_view name, std::string_view info, double size,
                    std::string_view data = {}) {
    return Text(name).Text(info).Double(size).Raw(data);
  }
  // An entry whose m_dSize is the byte count of its data.
  BankBytes& Entry(std::string_view name, std::string_view info, std::string_view data) {
    return Fields(name, info, static_cast<double>(data.size()), data);
  }

  std::vector<std::uint8_t> bytes;
};

}  // namespace shizi::testing
