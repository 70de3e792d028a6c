// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/wav_image.h"

#include <gtest/gtest.h>

#include <optional>

#include "wav_bytes.h"

namespace shizi {
namespace {

using testing::Bytes;
using testing::Chunk;
using testing::FormatChunk;
using testing::RiffWave;

struct WavCase {
  const char* name;
  Bytes image;
  bool readable;
  std::size_t sampleOffset = 0;  // where the samples start in the image
  std::size_t sampleBytes = 0;
};

Bytes Truncated(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

Bytes WithByte(Bytes b, std::size_t at, std::uint8_t value) {
  b[at] = value;
  return b;
}

Bytes WithU32(Bytes b, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return b;
}

const Bytes kSixSamples = testing::S16({1, -2, 3, -4, 5, -6});
const Bytes kGood = RiffWave({FormatChunk(1, 1, 22050, 16), {"data", kSixSamples}});

std::vector<WavCase> Cases() {
  return {
      {"good file", kGood, true, 44, 12},
      {"data before fmt and an unknown chunk between",
       RiffWave({{"data", kSixSamples}, {"LIST", Bytes(10, 7)}, FormatChunk(1, 1, 22050, 16)}),
       true, 20, 12},
      {"missing fmt", RiffWave({{"data", kSixSamples}, {"LIST", Bytes(30, 1)}}), false},
      {"missing data", RiffWave({FormatChunk(1, 1, 22050, 16), {"LIST", Bytes(30, 1)}}), false},
      {"fmt shorter than its fields", RiffWave({{"fmt ", Bytes(14, 1)}, {"data", kSixSamples}}),
       false},
      {"not RIFF", WithByte(kGood, 0, 'X'), false},
      {"not WAVE", WithByte(kGood, 8, 'X'), false},
      {"shorter than 36 bytes", Truncated(kGood, 35), false},
      {"truncated inside the data: the samples that are there", Truncated(kGood, 50), true, 44, 6},
      {"truncated before the data chunk", Truncated(kGood, 40), false},
      {"odd-sized chunk padded to even",
       RiffWave({{"junk", Bytes(3, 9)}, FormatChunk(1, 1, 22050, 16), {"data", kSixSamples}}), true,
       56, 12},
      {"odd-sized data chunk keeps its odd size",
       RiffWave({FormatChunk(1, 1, 22050, 16), {"data", Bytes(5, 1)}}), true, 44, 5},
      {"data size beyond the image: the samples that are there", WithU32(kGood, 40, 0x7FFFFFF0),
       true, 44, 12},
      // Would wrap a 32-bit offset back to byte 18, inside the image.
      {"huge chunk size does not wrap around",
       WithU32(
           RiffWave({{"junk", Bytes(2, 0)}, FormatChunk(1, 1, 22050, 16), {"data", kSixSamples}}),
           16, 0xFFFFFFFE),
       false},
  };
}

TEST(ReadWavImage, Table) {
  for (const WavCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::optional<WavImage> wav = ReadWavImage({c.image.data(), c.image.size()});
    ASSERT_EQ(wav.has_value(), c.readable);
    if (!c.readable) continue;
    EXPECT_EQ(wav->samples.data, c.image.data() + c.sampleOffset);
    EXPECT_EQ(wav->samples.size, c.sampleBytes);
  }
}

TEST(ReadWavImage, ReadsTheFormatFields) {
  const Bytes image = RiffWave({FormatChunk(3, 2, 44100, 32), {"data", Bytes(8, 0)}});
  const std::optional<WavImage> wav = ReadWavImage({image.data(), image.size()});
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->formatTag, 3);
  EXPECT_EQ(wav->channels, 2);
  EXPECT_EQ(wav->sampleRate, 44100u);
  EXPECT_EQ(wav->bitsPerSample, 32);
}

TEST(ReadWavImage, NullBlockIsNotAWav) { EXPECT_FALSE(ReadWavImage({})); }

}  // namespace
}  // namespace shizi
