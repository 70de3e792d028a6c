// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Little-endian numbers in byte images: the WAV chunks, the store file
// header, cursor files and the sound bank all write every number this way.
// Readers take a pointer the caller has already checked for enough bytes.
#include <cstdint>

namespace shizi::little_endian {

template <typename Byte>
constexpr std::uint16_t U16(const Byte* p) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) |
                                    static_cast<std::uint8_t>(p[1]) << 8);
}

template <typename Byte>
constexpr std::uint32_t U32(const Byte* p) {
  return std::uint32_t{U16(p)} | std::uint32_t{U16(p + 2)} << 16;
}

template <typename Byte>
constexpr std::uint64_t U64(const Byte* p) {
  return std::uint64_t{U32(p)} | std::uint64_t{U32(p + 4)} << 32;
}

template <typename Byte>
constexpr void StoreU16(Byte* p, std::uint16_t v) {
  p[0] = static_cast<Byte>(v & 0xFF);
  p[1] = static_cast<Byte>(v >> 8);
}

template <typename Byte>
constexpr void StoreU32(Byte* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<Byte>(v >> (8 * i));
}

// Appends to any container of bytes (std::string, std::vector<std::uint8_t>).
template <typename Bytes>
void AppendU16(Bytes& out, std::uint16_t v) {
  using Byte = typename Bytes::value_type;
  out.push_back(static_cast<Byte>(v & 0xFF));
  out.push_back(static_cast<Byte>(v >> 8));
}

template <typename Bytes>
void AppendU32(Bytes& out, std::uint32_t v) {
  AppendU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  AppendU16(out, static_cast<std::uint16_t>(v >> 16));
}

template <typename Bytes>
void AppendU64(Bytes& out, std::uint64_t v) {
  AppendU32(out, static_cast<std::uint32_t>(v & 0xFFFFFFFFu));
  AppendU32(out, static_cast<std::uint32_t>(v >> 32));
}

}  // namespace shizi::little_endian
