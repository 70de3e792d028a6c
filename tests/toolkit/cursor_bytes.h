// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hand-built .CUR files for the toolkit's tests.
#include <cstdint>
#include <vector>

#include "platform/little_endian.h"

namespace shizi::test {

struct CursorImageSpec {
  int width = 32;
  int height = 32;
  int hotspotX = 0;
  int hotspotY = 0;
  int bitsPerPixel = 32;              // 32, or 1 with a black/white palette
  std::uint32_t colour = 0xFF0000FF;  // ARGB of every pixel (32 bpp)
  // With a zero alpha channel the AND mask decides: its left half is
  // see-through, its right half opaque.
  bool zeroAlpha = false;
};

inline void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  little_endian::StoreU16(out.data() + at, static_cast<std::uint16_t>(v));
}
inline void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  little_endian::StoreU32(out.data() + at, v);
}

inline std::vector<std::uint8_t> CursorImageBytes(const CursorImageSpec& spec) {
  const int w = spec.width, h = spec.height;
  const std::size_t palette = spec.bitsPerPixel == 1 ? 2 * 4 : 0;
  const std::size_t colourStride = (static_cast<std::size_t>(w) * spec.bitsPerPixel + 31) / 32 * 4;
  const std::size_t maskStride = (static_cast<std::size_t>(w) + 31) / 32 * 4;
  std::vector<std::uint8_t> out(40 + palette + colourStride * h + maskStride * h, 0);
  Put32(out, 0, 40);
  Put32(out, 4, w);
  Put32(out, 8, 2 * h);
  Put16(out, 12, 1);
  Put16(out, 14, spec.bitsPerPixel);
  std::size_t at = 40;
  if (spec.bitsPerPixel == 1) {
    Put32(out, at, 0x000000);      // index 0 black
    Put32(out, at + 4, 0xFFFFFF);  // index 1 white
    at += palette;
  }
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      if (spec.bitsPerPixel == 32) {
        const std::size_t p = at + row * colourStride + x * 4;
        out[p] = spec.colour & 0xFF;
        out[p + 1] = (spec.colour >> 8) & 0xFF;
        out[p + 2] = (spec.colour >> 16) & 0xFF;
        out[p + 3] = spec.zeroAlpha ? 0 : (spec.colour >> 24) & 0xFF;
      } else if (x % 2 == 1) {  // 1 bpp: white on odd columns
        out[at + row * colourStride + x / 8] |= 0x80 >> (x % 8);
      }
    }
  }
  at += colourStride * h;
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w / 2; ++x) out[at + row * maskStride + x / 8] |= 0x80 >> (x % 8);
  return out;
}

inline std::vector<std::uint8_t> CursorFileBytes(const std::vector<CursorImageSpec>& images) {
  std::vector<std::vector<std::uint8_t>> bodies;
  for (const CursorImageSpec& spec : images) bodies.push_back(CursorImageBytes(spec));
  std::vector<std::uint8_t> out(6 + 16 * images.size(), 0);
  Put16(out, 2, 2);
  Put16(out, 4, static_cast<std::uint32_t>(images.size()));
  std::size_t offset = out.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    const std::size_t entry = 6 + 16 * i;
    out[entry] = images[i].width & 0xFF;
    out[entry + 1] = images[i].height & 0xFF;
    Put16(out, entry + 4, images[i].hotspotX);
    Put16(out, entry + 6, images[i].hotspotY);
    Put32(out, entry + 8, static_cast<std::uint32_t>(bodies[i].size()));
    Put32(out, entry + 12, static_cast<std::uint32_t>(offset));
    offset += bodies[i].size();
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace shizi::test
