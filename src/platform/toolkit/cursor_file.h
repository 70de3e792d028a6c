// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the first image of a Windows .CUR file. A pure function over bytes
// that come from outside the toolkit, so every read is bounds-checked; any
// malformed input gives nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/byte_block.h"

namespace shizi::ui {

struct CursorImage {
  int width = 0;
  int height = 0;
  int hotspotX = 0;
  int hotspotY = 0;
  // Premultiplication-free ARGB (0xAARRGGBB), top row first, width * height.
  std::vector<std::uint32_t> pixels;
};

// Supports uncompressed 32, 24, 8, 4 and 1 bits per pixel with the 1-bit
// AND mask after the colour rows. A 32-bit image whose alpha channel is all
// zero takes its transparency from the mask.
std::optional<CursorImage> DecodeFirstCursorImage(ByteBlock file);

}  // namespace shizi::ui
