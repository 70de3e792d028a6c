// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/wav_image.h"

#include <algorithm>
#include <cstring>

#include "platform/little_endian.h"

namespace shizi {
namespace {

constexpr std::size_t kShortestImage = 36;
constexpr std::size_t kFormatFieldsSize = 16;

using little_endian::U16;
using little_endian::U32;

bool IsId(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

}  // namespace

std::optional<WavImage> ReadWavImage(ByteBlock image) {
  if (image.data == nullptr || image.size < kShortestImage) return std::nullopt;
  const std::uint8_t* bytes = image.data;
  if (!IsId(bytes, "RIFF") || !IsId(bytes + 8, "WAVE")) return std::nullopt;

  WavImage wav;
  bool haveFormat = false;
  bool haveData = false;
  // 64-bit offsets: a chunk size near 4 GiB must not wrap around.
  std::uint64_t pos = 12;
  while (pos + 8 <= image.size && !(haveFormat && haveData)) {
    const std::uint8_t* header = bytes + pos;
    const std::uint64_t declared = U32(header + 4);
    const std::uint64_t body = pos + 8;
    const std::uint64_t present = std::min<std::uint64_t>(declared, image.size - body);
    if (IsId(header, "fmt ") && !haveFormat) {
      if (present < kFormatFieldsSize) return std::nullopt;
      const std::uint8_t* f = bytes + body;
      wav.formatTag = U16(f);
      wav.channels = U16(f + 2);
      wav.sampleRate = U32(f + 4);
      wav.bitsPerSample = U16(f + 14);
      haveFormat = true;
    } else if (IsId(header, "data") && !haveData) {
      wav.samples = ByteBlock{bytes + body, static_cast<std::size_t>(present)};
      haveData = true;
    }
    // RIFF pads every chunk of odd size with one byte.
    pos = body + declared + (declared & 1);
  }
  if (!haveFormat || !haveData) return std::nullopt;
  return wav;
}

}  // namespace shizi
