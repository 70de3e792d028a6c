// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/cursor_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cursor_bytes.h"

namespace shizi::test {
namespace {

using ui::DecodeFirstCursorImage;

std::optional<ui::CursorImage> Decode(const std::vector<std::uint8_t>& bytes) {
  return DecodeFirstCursorImage({bytes.data(), bytes.size()});
}

std::uint32_t Pixel(const ui::CursorImage& image, int x, int y) {
  return image.pixels[y * image.width + x];
}

TEST(CursorFile, TakesTheFirstOfSeveralImagesWithItsSizeAndHotspot) {
  const auto bytes = CursorFileBytes(
      {{.width = 32, .height = 32, .hotspotX = 3, .hotspotY = 4, .colour = 0xFFFF0000},
       {.width = 48, .height = 48, .hotspotX = 1, .hotspotY = 1, .colour = 0xFF00FF00},
       {.width = 16, .height = 16, .colour = 0xFF0000FF}});
  const auto image = Decode(bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 32);
  EXPECT_EQ(image->height, 32);
  EXPECT_EQ(image->hotspotX, 3);
  EXPECT_EQ(image->hotspotY, 4);
  EXPECT_EQ(Pixel(*image, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(Pixel(*image, 31, 31), 0xFFFF0000u);
}

TEST(CursorFile, StoredRowsRunBottomUp) {
  auto bytes = CursorFileBytes({{.width = 8, .height = 4, .colour = 0xFF000000}});
  // The first stored row is the image's bottom row; make its first pixel blue.
  const std::size_t pixels = 6 + 16 + 40;
  bytes[pixels] = 0xFF;
  const auto image = Decode(bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(Pixel(*image, 0, 3), 0xFF0000FFu);
  EXPECT_EQ(Pixel(*image, 0, 0), 0xFF000000u);
}

TEST(CursorFile, ZeroAlphaTakesTransparencyFromTheMask) {
  const auto image = Decode(
      CursorFileBytes({{.width = 32, .height = 32, .colour = 0xFF123456, .zeroAlpha = true}}));
  ASSERT_TRUE(image);
  EXPECT_EQ(Pixel(*image, 0, 5), 0u);            // mask bit set: see-through
  EXPECT_EQ(Pixel(*image, 31, 5), 0xFF123456u);  // mask bit clear: opaque colour
}

TEST(CursorFile, ReadsPalettedOneBitImages) {
  const auto image = Decode(CursorFileBytes({{.width = 32, .height = 32, .bitsPerPixel = 1}}));
  ASSERT_TRUE(image);
  EXPECT_EQ(Pixel(*image, 0, 0), 0u);
  EXPECT_EQ(Pixel(*image, 30, 0), 0xFF000000u);
  EXPECT_EQ(Pixel(*image, 31, 0), 0xFFFFFFFFu);
}

struct Malformed {
  std::string name;
  std::function<void(std::vector<std::uint8_t>&)> spoil;
};

class CursorFileRejects : public ::testing::TestWithParam<Malformed> {};

// Offsets into a one-image file: directory entry at 6, image at 22.
constexpr std::size_t kEntry = 6, kImage = 22;

INSTANTIATE_TEST_SUITE_P(
    Cases, CursorFileRejects,
    ::testing::Values(
        Malformed{"Empty", [](auto& b) { b.clear(); }},
        Malformed{"ReservedNotZero", [](auto& b) { b[0] = 1; }},
        Malformed{"IconNotCursor", [](auto& b) { b[2] = 1; }},
        Malformed{"NoImages", [](auto& b) { b[4] = 0; }},
        Malformed{"DirectoryCut", [](auto& b) { b.resize(12); }},
        Malformed{"ImageOffsetPastEnd",
                  [](auto& b) { Put32(b, kEntry + 12, static_cast<std::uint32_t>(b.size())); }},
        Malformed{"ImageSizePastEnd",
                  [](auto& b) { Put32(b, kEntry + 8, static_cast<std::uint32_t>(b.size())); }},
        Malformed{"HugeOffsetWrapsAround", [](auto& b) { Put32(b, kEntry + 12, 0xFFFFFFF0u); }},
        Malformed{"HeaderTooSmall", [](auto& b) { Put32(b, kImage, 12); }},
        Malformed{"HeaderSizeHuge", [](auto& b) { Put32(b, kImage, 0x474E5089); }},
        Malformed{"ZeroWidth", [](auto& b) { Put32(b, kImage + 4, 0); }},
        Malformed{"NegativeWidth", [](auto& b) { Put32(b, kImage + 4, 0xFFFFFFE0u); }},
        Malformed{"WiderThan256", [](auto& b) { Put32(b, kImage + 4, 300); }},
        Malformed{"OddDoubledHeight", [](auto& b) { Put32(b, kImage + 8, 63); }},
        Malformed{"TopDownHeight", [](auto& b) { Put32(b, kImage + 8, 0xFFFFFFC0u); }},
        Malformed{"TwoPlanes", [](auto& b) { Put16(b, kImage + 12, 2); }},
        Malformed{"SixteenBits", [](auto& b) { Put16(b, kImage + 14, 16); }},
        Malformed{"Compressed", [](auto& b) { Put32(b, kImage + 16, 3); }},
        Malformed{"PixelsCut", [](auto& b) { Put32(b, kEntry + 8, 40 + 100); }},
        Malformed{"HotspotOutsideImage", [](auto& b) { Put16(b, kEntry + 4, 32); }}),
    [](const auto& info) { return info.param.name; });

TEST_P(CursorFileRejects, MalformedInput) {
  auto bytes = CursorFileBytes({{}});
  ASSERT_TRUE(Decode(bytes));
  GetParam().spoil(bytes);
  EXPECT_FALSE(Decode(bytes));
}

TEST(CursorFile, RejectsAMaskCutOffWhenTheMaskIsNeeded) {
  auto bytes = CursorFileBytes({{.width = 32, .height = 32, .zeroAlpha = true}});
  Put32(bytes, kEntry + 8, 40 + 32 * 32 * 4 + 10);
  EXPECT_FALSE(Decode(bytes));
}

TEST(CursorFile, RejectsAPaletteLargerThanItsDepthAllows) {
  auto bytes = CursorFileBytes({{.width = 32, .height = 32, .bitsPerPixel = 1}});
  Put32(bytes, kImage + 32, 3);
  EXPECT_FALSE(Decode(bytes));
}

TEST(CursorFile, EveryTruncationIsReadSafely) {
  const auto whole = CursorFileBytes({{.width = 32, .height = 32, .zeroAlpha = true}, {}});
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + size);
    const auto image = Decode(cut);
    if (image) {
      EXPECT_EQ(image->pixels.size(), 32u * 32u) << "cut at " << size;
    }
  }
}

}  // namespace
}  // namespace shizi::test
