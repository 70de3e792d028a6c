// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Just enough JPEG and GIF header reading to check what the embedded
// pictures are: size, coding, frames, transparency. Any malformed input
// gives nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/byte_block.h"

namespace shizi::test {

struct JpegHeader {
  int width = 0;
  int height = 0;
  bool progressive = false;
  int components = 0;
};
std::optional<JpegHeader> ReadJpegHeader(ByteBlock file);

struct GifColour {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const GifColour&, const GifColour&) = default;
};

struct GifFrame {
  int delayHundredths = 0;
  std::optional<int> transparentIndex;
  std::vector<GifColour> palette;  // the frame's own, or else the global one
};

struct GifFile {
  int width = 0;
  int height = 0;
  std::optional<int> loopCount;  // from the NETSCAPE2.0 block; 0 means for ever
  std::vector<GifFrame> frames;
};
std::optional<GifFile> ReadGif(ByteBlock file);

}  // namespace shizi::test
