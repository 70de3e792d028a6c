// SPDX-License-Identifier: GPL-3.0-or-later
// The hand pointer's frames keep the exact .CUR layout the pointer code
// and the animation rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/assets.h"
#include "platform/little_endian.h"

namespace shizi {
namespace {

constexpr std::size_t kImageBytes = 4264;
constexpr std::size_t kPixelsAt = 40;
constexpr std::size_t kMaskAt = 40 + 32 * 32 * 4;

using little_endian::U16;
using little_endian::U32;

struct FrameCase {
  std::string_view name;
  std::size_t images;
  std::size_t fileBytes;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class CursorFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(CursorFrameTest, KeepsTheCursorFileLayout) {
  const FrameCase& c = GetParam();
  const ByteBlock file = AssetBytes(c.name);
  ASSERT_EQ(file.size, c.fileBytes);
  const std::uint8_t* d = file.data;
  EXPECT_EQ(U16(d + 0), 0);
  EXPECT_EQ(U16(d + 2), 2) << "resource type cursor";
  ASSERT_EQ(U16(d + 4), c.images);
  for (std::size_t i = 0; i < c.images; ++i) {
    SCOPED_TRACE("image " + std::to_string(i + 1));
    const std::uint8_t* entry = d + 6 + 16 * i;
    EXPECT_EQ(entry[0], 32);
    EXPECT_EQ(entry[1], 32);
    EXPECT_EQ(entry[2], 0) << "colour count";
    EXPECT_EQ(entry[3], 0);
    EXPECT_EQ(U16(entry + 4), 0) << "hotspot x";
    EXPECT_EQ(U16(entry + 6), 0) << "hotspot y";
    EXPECT_EQ(U32(entry + 8), kImageBytes);
    const std::size_t offset = 6 + 16 * c.images + kImageBytes * i;
    ASSERT_EQ(U32(entry + 12), offset);

    const std::uint8_t* image = d + offset;
    EXPECT_EQ(U32(image + 0), 40u);
    EXPECT_EQ(U32(image + 4), 32u);
    EXPECT_EQ(U32(image + 8), 64u) << "colour rows and mask rows";
    EXPECT_EQ(U16(image + 12), 1);
    EXPECT_EQ(U16(image + 14), 32);
    EXPECT_EQ(U32(image + 16), 0u) << "no compression";

    // Alpha and AND mask must agree, or systems that use one and systems
    // that use the other would show different hands.
    int opaque = 0;
    for (int row = 0; row < 32; ++row)
      for (int x = 0; x < 32; ++x) {
        const std::uint8_t* px = image + kPixelsAt + (row * 32 + x) * 4;
        const bool seeThrough = (image[kMaskAt + row * 4 + x / 8] >> (7 - x % 8)) & 1;
        ASSERT_TRUE(px[3] == 0 || px[3] == 255) << "row " << row << " x " << x;
        ASSERT_EQ(seeThrough, px[3] == 0) << "row " << row << " x " << x;
        if (seeThrough) {
          ASSERT_EQ(U32(px), 0u) << "see-through pixels are black";
        }
        opaque += !seeThrough;
      }
    EXPECT_GT(opaque, 150) << "a hand, not a speck";
    // The hotspot is the top-left pixel, the last row in the file; the
    // fingertip must be there or clicks would land beside the finger.
    EXPECT_EQ(image[kPixelsAt + 31 * 32 * 4 + 3], 255);
  }
}

INSTANTIATE_TEST_SUITE_P(Assets, CursorFrameTest,
                         testing::Values(FrameCase{asset::kCursorFrame1, 4, 17126},
                                         FrameCase{asset::kCursorFrame2, 1, 4286},
                                         FrameCase{asset::kCursorFrame3, 1, 4286},
                                         FrameCase{asset::kCursorFrame4, 1, 4286}),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(CursorFramesTest, FirstFileCarriesTheOtherFramesAfterItsOwn) {
  const ByteBlock first = AssetBytes(asset::kCursorFrame1);
  ASSERT_EQ(first.size, 17126u);
  const std::string_view frames[] = {asset::kCursorFrame2, asset::kCursorFrame3,
                                     asset::kCursorFrame4};
  for (std::size_t i = 0; i < 3; ++i) {
    const ByteBlock other = AssetBytes(frames[i]);
    ASSERT_EQ(other.size, 4286u);
    EXPECT_EQ(std::memcmp(first.data + 70 + kImageBytes * (i + 1), other.data + 22, kImageBytes), 0)
        << frames[i];
  }
}

TEST(CursorFramesTest, TheFingerMovesFromFrameToFrame) {
  const ByteBlock first = AssetBytes(asset::kCursorFrame1);
  ASSERT_EQ(first.size, 17126u);
  for (std::size_t a = 0; a < 4; ++a)
    for (std::size_t b = a + 1; b < 4; ++b)
      EXPECT_NE(std::memcmp(first.data + 70 + kImageBytes * a, first.data + 70 + kImageBytes * b,
                            kImageBytes),
                0)
          << "images " << a + 1 << " and " << b + 1 << " are the same";
}

}  // namespace
}  // namespace shizi
