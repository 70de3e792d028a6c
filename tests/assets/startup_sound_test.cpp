// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up sound is a canonical WAV whose length the start-up sequence
// depends on, and it must not startle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "assets/assets.h"

namespace shizi {
namespace {

TEST(StartupSoundTest, HasTheCanonicalHeader) {
  const ByteBlock wav = AssetBytes(asset::kStartupSound);
  ASSERT_EQ(wav.size, 640044u);
  const std::uint8_t expected[44] = {
      'R',  'I',  'F',  'F', 0x24, 0xC4, 0x09, 0x00,               // 640,036
      'W',  'A',  'V',  'E', 'f',  'm',  't',  ' ',  16, 0, 0, 0,  // fmt size
      1,    0,    2,    0,                                         // PCM, stereo
      0x22, 0x56, 0,    0,                                         // 22,050 Hz
      0x88, 0x58, 0x01, 0,                                         // 88,200 bytes a second
      4,    0,    16,   0,                                         // block align, bits
      'd',  'a',  't',  'a', 0x00, 0xC4, 0x09, 0x00,               // 640,000
  };
  for (std::size_t i = 0; i < sizeof expected; ++i)
    EXPECT_EQ(wav.data[i], expected[i]) << "header byte " << i;
}

TEST(StartupSoundTest, IsAudibleButNotLoud) {
  const ByteBlock wav = AssetBytes(asset::kStartupSound);
  ASSERT_EQ(wav.size, 640044u);
  int peak = 0;
  for (std::size_t at = 44; at + 1 < wav.size; at += 2) {
    std::int16_t s;
    std::memcpy(&s, wav.data + at, 2);
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  // About -6 dBFS: a clear chime that does not clip or blare.
  EXPECT_GT(peak, 32768 / 4);
  EXPECT_LT(peak, 32768 * 3 / 4);
}

}  // namespace
}  // namespace shizi
