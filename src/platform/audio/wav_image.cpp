// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/wav_image.h"

#include <algorithm>
#include <cstring>

namespace shizi {
namespace {

constexpr std::size_t kShortestImage = 36;
constexpr std::size_t kFormatFieldsSize = 16;

std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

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
    const std::uint64_t declared = ReadU32(header + 4);
    const std::uint64_t body = pos + 8;
    const std::uint64_t present = std::min<std::uint64_t>(declared, image.size - body);
    if (IsId(header, "fmt ") && !haveFormat) {
      if (present < kFormatFieldsSize) return std::nullopt;
      const std::uint8_t* f = bytes + body;
      wav.formatTag = ReadU16(f);
      wav.channels = ReadU16(f + 2);
      wav.sampleRate = ReadU32(f + 4);
      wav.bitsPerSample = ReadU16(f + 14);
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
