// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds WAV file images for the audio tests, chunk by chunk, so a test can
// leave chunks out, reorder them or give them odd sizes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/little_endian.h"

namespace shizi::testing {

using Bytes = std::vector<std::uint8_t>;

using little_endian::AppendU16;
using little_endian::AppendU32;

struct Chunk {
  std::string id;
  Bytes body;
  bool pad = true;  // RIFF pads odd bodies with one byte
};

inline Chunk FormatChunk(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                         std::uint16_t bits) {
  Bytes f;
  AppendU16(f, tag);
  AppendU16(f, channels);
  AppendU32(f, rate);
  AppendU32(f, rate * channels * bits / 8);
  AppendU16(f, static_cast<std::uint16_t>(channels * bits / 8));
  AppendU16(f, bits);
  return {"fmt ", f};
}

inline Bytes S16(const std::vector<std::int16_t>& samples) {
  Bytes b;
  for (std::int16_t s : samples) AppendU16(b, static_cast<std::uint16_t>(s));
  return b;
}

inline Bytes RiffWave(const std::vector<Chunk>& chunks) {
  Bytes body = {'W', 'A', 'V', 'E'};
  for (const Chunk& c : chunks) {
    body.insert(body.end(), c.id.begin(), c.id.end());
    AppendU32(body, static_cast<std::uint32_t>(c.body.size()));
    body.insert(body.end(), c.body.begin(), c.body.end());
    if (c.pad && c.body.size() % 2 == 1) body.push_back(0);
  }
  Bytes image = {'R', 'I', 'F', 'F'};
  AppendU32(image, static_cast<std::uint32_t>(body.size()));
  image.insert(image.end(), body.begin(), body.end());
  return image;
}

// A canonical WAV of 16-bit samples.
inline Bytes Wav16(std::uint16_t channels, std::uint32_t rate,
                   const std::vector<std::int16_t>& samples) {
  return RiffWave({FormatChunk(1, channels, rate, 16), {"data", S16(samples)}});
}

}  // namespace shizi::testing
