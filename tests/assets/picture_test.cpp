// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture the layouts draw is carried in the program at the size and
// in the coding the windows expect, and again drawn at exactly twice the
// width and height in the same coding for scaled screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "assets/assets.h"
#include "picture_headers.h"

namespace shizi {
namespace {

using test::GifColour;

enum class Coding { ProgressiveJpeg, BaselineJpeg, Gif };

struct PictureCase {
  std::string_view name;
  Coding coding;
  int width;
  int height;
  int frames;            // GIF only
  bool whiteSeeThrough;  // picture buttons: the transparent colour is white
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

int Factor(AssetScale scale) { return scale == AssetScale::kDouble ? 2 : 1; }

class PictureTest : public testing::TestWithParam<std::tuple<PictureCase, AssetScale>> {};

TEST_P(PictureTest, HasItsSizeAndCoding) {
  const auto& [c, scale] = GetParam();
  const ByteBlock bytes = AssetBytes(c.name, scale);
  ASSERT_FALSE(bytes.empty());
  const int width = c.width * Factor(scale);
  const int height = c.height * Factor(scale);
  if (c.coding != Coding::Gif) {
    const auto jpeg = test::ReadJpegHeader(bytes);
    ASSERT_TRUE(jpeg) << "not a JPEG with a baseline or progressive frame header";
    EXPECT_EQ(jpeg->width, width);
    EXPECT_EQ(jpeg->height, height);
    EXPECT_EQ(jpeg->components, 3) << "a colour picture";
    EXPECT_EQ(jpeg->progressive, c.coding == Coding::ProgressiveJpeg);
    return;
  }
  const auto gif = test::ReadGif(bytes);
  ASSERT_TRUE(gif) << "not a well-formed GIF89a";
  EXPECT_EQ(gif->width, width);
  EXPECT_EQ(gif->height, height);
  ASSERT_EQ(static_cast<int>(gif->frames.size()), c.frames);
  for (const test::GifFrame& frame : gif->frames) {
    ASSERT_TRUE(frame.transparentIndex) << "every frame has see-through parts";
    ASSERT_LT(*frame.transparentIndex, static_cast<int>(frame.palette.size()));
    if (!c.whiteSeeThrough) continue;
    // The button draws white as see-through, so the transparent entry must
    // be white and no other entry may be, or part of the shape would vanish.
    const GifColour white{255, 255, 255};
    EXPECT_EQ(frame.palette[*frame.transparentIndex], white);
    EXPECT_EQ(std::count(frame.palette.begin(), frame.palette.end(), white), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Assets, PictureTest,
    testing::Combine(
        testing::Values(
            PictureCase{asset::kMainBackground, Coding::ProgressiveJpeg, 877, 658, 0, false},
            PictureCase{asset::kInfoBackground, Coding::BaselineJpeg, 750, 562, 0, false},
            PictureCase{asset::kSplashBackground, Coding::BaselineJpeg, 520, 320, 0, false},
            PictureCase{asset::kSaveButtonPicture, Coding::ProgressiveJpeg, 70, 87, 0, false},
            PictureCase{asset::kOpenSavedButtonPicture, Coding::ProgressiveJpeg, 70, 87, 0, false},
            PictureCase{asset::kPlayButtonNormal, Coding::Gif, 100, 100, 1, true},
            PictureCase{asset::kPlayButtonHot, Coding::Gif, 100, 100, 1, true},
            PictureCase{asset::kStopButtonNormal, Coding::Gif, 100, 100, 1, true},
            PictureCase{asset::kStopButtonHot, Coding::Gif, 100, 100, 1, true},
            PictureCase{asset::kSplashBar, Coding::Gif, 328, 25, 1, true},
            PictureCase{asset::kAboutPicture, Coding::Gif, 536, 280, 1, false},
            PictureCase{asset::kBirdAnimation, Coding::Gif, 100, 65, 6, false}),
        testing::Values(AssetScale::kSingle, AssetScale::kDouble)),
    [](const testing::TestParamInfo<std::tuple<PictureCase, AssetScale>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == AssetScale::kDouble ? "Double" : "");
    });

TEST(BirdAnimationTest, LoopsForEverAtTenHundredthsAFrame) {
  for (const AssetScale scale : {AssetScale::kSingle, AssetScale::kDouble}) {
    SCOPED_TRACE(Factor(scale));
    const auto gif = test::ReadGif(AssetBytes(asset::kBirdAnimation, scale));
    ASSERT_TRUE(gif);
    ASSERT_TRUE(gif->loopCount) << "without a loop block the bird flies once and stops";
    EXPECT_EQ(*gif->loopCount, 0);
    for (const test::GifFrame& frame : gif->frames) EXPECT_EQ(frame.delayHundredths, 10);
  }
}

TEST(AssetBytesTest, GivesTheSameConstantBlockEveryTime) {
  const ByteBlock first = AssetBytes(asset::kMainBackground);
  EXPECT_EQ(AssetBytes(asset::kMainBackground), first);
  EXPECT_TRUE(AssetBytes("NoSuchAsset").empty());
  EXPECT_TRUE(AssetBytes("").empty());
}

TEST(AssetBytesTest, TheSingleScaleIsTheDefaultAndTheDoubleOneIsAnotherFile) {
  const ByteBlock single = AssetBytes(asset::kMainBackground);
  EXPECT_EQ(AssetBytes(asset::kMainBackground, AssetScale::kSingle), single);
  const ByteBlock twice = AssetBytes(asset::kMainBackground, AssetScale::kDouble);
  ASSERT_FALSE(twice.empty());
  EXPECT_NE(twice.data, single.data);
  EXPECT_GT(twice.size, single.size);
  EXPECT_TRUE(AssetBytes("NoSuchAsset", AssetScale::kDouble).empty());
}

TEST(AssetBytesTest, TheDoubleOfABlockHandedOutIsFoundByWhereItsBytesAre) {
  struct Case {
    const char* name;
    ByteBlock single;
    ByteBlock expected;
  };
  const ByteBlock frame = AssetBytes(asset::kCursorFrame3);
  const std::vector<std::uint8_t> copy(frame.data, frame.data + frame.size);
  const Case cases[] = {
      {"a picture", AssetBytes(asset::kAppleRed),
       AssetBytes(asset::kAppleRed, AssetScale::kDouble)},
      {"a cursor frame", frame, AssetBytes(asset::kCursorFrame3, AssetScale::kDouble)},
      {"the same bytes elsewhere", {copy.data(), copy.size()}, {}},
      {"part of an asset", {frame.data, frame.size - 1}, {}},
      {"the double itself", AssetBytes(asset::kAppleRed, AssetScale::kDouble), {}},
      {"the start-up sound", AssetBytes(asset::kStartupSound), {}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DoubleSizeOf(c.single), c.expected);
  }
}

TEST(AssetBytesTest, TheStartupSoundComesOnlyAtTheSingleScale) {
  EXPECT_FALSE(AssetBytes(asset::kStartupSound, AssetScale::kSingle).empty());
  EXPECT_TRUE(AssetBytes(asset::kStartupSound, AssetScale::kDouble).empty());
}

}  // namespace
}  // namespace shizi
