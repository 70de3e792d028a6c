// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/assets.h"

#include <array>
#include <cstddef>

namespace shizi {
namespace {

struct EmbeddedAsset {
  std::string_view name;
  ByteBlock bytes;
};

template <std::size_t N>
ByteBlock Block(const unsigned char (&bytes)[N]) {
  return {bytes, N};
}

// The byte arrays, kEmbedded and kEmbeddedDouble, made at build time from
// the files of data/artwork and data/artwork/2x (see CMakeLists.txt); the
// arrays live in the program's read-only data, so handing out pointers to
// them never copies anything, and the search below reads only names.
#include "embedded_assets.inc"

template <std::size_t N>
ByteBlock Find(const std::array<EmbeddedAsset, N>& table, std::string_view name) {
  for (const EmbeddedAsset& a : table)
    if (a.name == name) return a.bytes;
  return {};
}

}  // namespace

ByteBlock AssetBytes(std::string_view name) { return AssetBytes(name, AssetScale::kSingle); }

ByteBlock AssetBytes(std::string_view name, AssetScale scale) {
  switch (scale) {
    case AssetScale::kSingle:
      return Find(kEmbedded, name);
    case AssetScale::kDouble:
      return Find(kEmbeddedDouble, name);
  }
  return {};
}

ByteBlock DoubleSizeOf(ByteBlock single) {
  if (single.empty()) return {};
  for (const EmbeddedAsset& a : kEmbedded)
    if (a.bytes.data == single.data && a.bytes.size == single.size)
      return AssetBytes(a.name, AssetScale::kDouble);
  return {};
}

}  // namespace shizi
