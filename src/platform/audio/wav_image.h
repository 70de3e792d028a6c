// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of a WAV file image that playing it needs: its sample format
// and where its samples lie. A pure reader over bytes it does not own.
#include <cstdint>
#include <optional>

#include "platform/byte_block.h"

namespace shizi {

struct WavImage {
  std::uint16_t formatTag = 0;  // 1: integer PCM, 3: IEEE float
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t bitsPerSample = 0;
  // Inside the image; cut to the bytes that are really there when the data
  // chunk claims more than the image holds.
  ByteBlock samples;
};

// Nothing when the image is not a RIFF/WAVE block of at least 36 bytes, or
// lacks either a complete "fmt " chunk or a "data" chunk.
std::optional<WavImage> ReadWavImage(ByteBlock image);

}  // namespace shizi
