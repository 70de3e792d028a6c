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

// The byte arrays and kEmbedded, made at build time from the files of
// data/artwork (see CMakeLists.txt); the arrays live in the program's
// read-only data, so handing out pointers to them never copies anything.
#include "embedded_assets.inc"

}  // namespace

ByteBlock AssetBytes(std::string_view name) {
  for (const EmbeddedAsset& a : kEmbedded)
    if (a.name == name) return a.bytes;
  return {};
}

}  // namespace shizi
