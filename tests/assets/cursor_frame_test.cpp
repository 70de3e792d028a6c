// SPDX-License-Identifier: GPL-3.0-or-later
// The hand pointer's frames keep the exact .CUR layout the pointer code
// and the animation rely on, at 32 by 32 and drawn again at 64 by 64.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "assets/assets.h"
#include "platform/little_endian.h"
#include "platform/toolkit/cursor_file.h"

namespace shizi {
namespace {

constexpr std::size_t kPixelsAt = 40;

using little_endian::U16;
using little_endian::U32;

// The layout of one image of a frame drawn SIDE pixels square.
struct ImageLayout {
  explicit ImageLayout(std::size_t side) : side(side) {}
  std::size_t side;
  std::size_t maskRowBytes = side / 8;
  std::size_t maskAt = kPixelsAt + side * side * 4;
  std::size_t imageBytes = maskAt + maskRowBytes * side;
};

std::size_t Side(AssetScale scale) { return scale == AssetScale::kDouble ? 64 : 32; }

struct FrameCase {
  std::string_view name;
  std::size_t images;
  std::size_t fileBytes;  // at the single scale
  std::size_t doubleFileBytes;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class CursorFrameTest : public testing::TestWithParam<std::tuple<FrameCase, AssetScale>> {};

TEST_P(CursorFrameTest, KeepsTheCursorFileLayout) {
  const auto& [c, scale] = GetParam();
  const ImageLayout layout(Side(scale));
  const std::size_t side = layout.side;
  const std::size_t imageBytes = layout.imageBytes;
  const ByteBlock file = AssetBytes(c.name, scale);
  ASSERT_EQ(file.size, scale == AssetScale::kDouble ? c.doubleFileBytes : c.fileBytes);
  const std::uint8_t* d = file.data;
  EXPECT_EQ(U16(d + 0), 0);
  EXPECT_EQ(U16(d + 2), 2) << "resource type cursor";
  ASSERT_EQ(U16(d + 4), c.images);
  for (std::size_t i = 0; i < c.images; ++i) {
    SCOPED_TRACE("image " + std::to_string(i + 1));
    const std::uint8_t* entry = d + 6 + 16 * i;
    EXPECT_EQ(entry[0], side);
    EXPECT_EQ(entry[1], side);
    EXPECT_EQ(entry[2], 0) << "colour count";
    EXPECT_EQ(entry[3], 0);
    EXPECT_EQ(U16(entry + 4), 0) << "hotspot x";
    EXPECT_EQ(U16(entry + 6), 0) << "hotspot y";
    EXPECT_EQ(U32(entry + 8), imageBytes);
    const std::size_t offset = 6 + 16 * c.images + imageBytes * i;
    ASSERT_EQ(U32(entry + 12), offset);

    const std::uint8_t* image = d + offset;
    EXPECT_EQ(U32(image + 0), 40u);
    EXPECT_EQ(U32(image + 4), side);
    EXPECT_EQ(U32(image + 8), 2 * side) << "colour rows and mask rows";
    EXPECT_EQ(U16(image + 12), 1);
    EXPECT_EQ(U16(image + 14), 32);
    EXPECT_EQ(U32(image + 16), 0u) << "no compression";

    // Alpha and AND mask must agree, or systems that use one and systems
    // that use the other would show different hands.
    std::size_t opaque = 0;
    for (std::size_t row = 0; row < side; ++row)
      for (std::size_t x = 0; x < side; ++x) {
        const std::uint8_t* px = image + kPixelsAt + (row * side + x) * 4;
        const bool seeThrough =
            (image[layout.maskAt + row * layout.maskRowBytes + x / 8] >> (7 - x % 8)) & 1;
        ASSERT_TRUE(px[3] == 0 || px[3] == 255) << "row " << row << " x " << x;
        ASSERT_EQ(seeThrough, px[3] == 0) << "row " << row << " x " << x;
        if (seeThrough) {
          ASSERT_EQ(U32(px), 0u) << "see-through pixels are black";
        }
        opaque += !seeThrough;
      }
    EXPECT_GT(opaque, 150 * side * side / (32 * 32)) << "a hand, not a speck";
    // The hotspot is the top-left pixel, the last row in the file; the
    // fingertip must be there or clicks would land beside the finger.
    EXPECT_EQ(image[kPixelsAt + (side - 1) * side * 4 + 3], 255);
  }
}

// The pointer reads the frames through the toolkit's decoder, which must
// take the larger frames as well.
TEST_P(CursorFrameTest, DecodesWithTheHotspotOnTheFingertip) {
  const auto& [c, scale] = GetParam();
  const auto image = ui::DecodeFirstCursorImage(AssetBytes(c.name, scale));
  ASSERT_TRUE(image);
  const int side = static_cast<int>(Side(scale));
  EXPECT_EQ(image->width, side);
  EXPECT_EQ(image->height, side);
  EXPECT_EQ(image->hotspotX, 0);
  EXPECT_EQ(image->hotspotY, 0);
  EXPECT_EQ(image->pixels.at(0) >> 24, 0xFFu) << "the fingertip's outline covers the hotspot";
}

INSTANTIATE_TEST_SUITE_P(
    Assets, CursorFrameTest,
    testing::Combine(testing::Values(FrameCase{asset::kCursorFrame1, 4, 17126, 67814},
                                     FrameCase{asset::kCursorFrame2, 1, 4286, 16958},
                                     FrameCase{asset::kCursorFrame3, 1, 4286, 16958},
                                     FrameCase{asset::kCursorFrame4, 1, 4286, 16958}),
                     testing::Values(AssetScale::kSingle, AssetScale::kDouble)),
    [](const testing::TestParamInfo<std::tuple<FrameCase, AssetScale>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == AssetScale::kDouble ? "Double" : "");
    });

class CursorFramesTest : public testing::TestWithParam<AssetScale> {};

TEST_P(CursorFramesTest, FirstFileCarriesTheOtherFramesAfterItsOwn) {
  const std::size_t imageBytes = ImageLayout(Side(GetParam())).imageBytes;
  const ByteBlock first = AssetBytes(asset::kCursorFrame1, GetParam());
  ASSERT_EQ(first.size, 70 + 4 * imageBytes);
  const std::string_view frames[] = {asset::kCursorFrame2, asset::kCursorFrame3,
                                     asset::kCursorFrame4};
  for (std::size_t i = 0; i < 3; ++i) {
    const ByteBlock other = AssetBytes(frames[i], GetParam());
    ASSERT_EQ(other.size, 22 + imageBytes);
    EXPECT_EQ(std::memcmp(first.data + 70 + imageBytes * (i + 1), other.data + 22, imageBytes), 0)
        << frames[i];
  }
}

TEST_P(CursorFramesTest, TheFingerMovesFromFrameToFrame) {
  const std::size_t imageBytes = ImageLayout(Side(GetParam())).imageBytes;
  const ByteBlock first = AssetBytes(asset::kCursorFrame1, GetParam());
  ASSERT_EQ(first.size, 70 + 4 * imageBytes);
  for (std::size_t a = 0; a < 4; ++a)
    for (std::size_t b = a + 1; b < 4; ++b)
      EXPECT_NE(std::memcmp(first.data + 70 + imageBytes * a, first.data + 70 + imageBytes * b,
                            imageBytes),
                0)
          << "images " << a + 1 << " and " << b + 1 << " are the same";
}

INSTANTIATE_TEST_SUITE_P(Assets, CursorFramesTest,
                         testing::Values(AssetScale::kSingle, AssetScale::kDouble),
                         [](const testing::TestParamInfo<AssetScale>& info) {
                           return info.param == AssetScale::kDouble ? "Double" : "Single";
                         });

}  // namespace
}  // namespace shizi
