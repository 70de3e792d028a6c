// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/assets.h"

#include <array>
#include <cstddef>

namespace shizi {
namespace {

// The byte lists are generated at build time from the files of
// data/artwork (see CMakeLists.txt); the arrays live in the program's
// read-only data, so handing out pointers to them never copies anything.
constexpr unsigned char kMainBackground[] = {
#include "MainBackground.inc"
};
constexpr unsigned char kInfoBackground[] = {
#include "InfoBackground.inc"
};
constexpr unsigned char kSplashBackground[] = {
#include "SplashBackground.inc"
};
constexpr unsigned char kPlayButtonNormal[] = {
#include "PlayButtonNormal.inc"
};
constexpr unsigned char kPlayButtonHot[] = {
#include "PlayButtonHot.inc"
};
constexpr unsigned char kStopButtonNormal[] = {
#include "StopButtonNormal.inc"
};
constexpr unsigned char kStopButtonHot[] = {
#include "StopButtonHot.inc"
};
constexpr unsigned char kSaveButtonPicture[] = {
#include "SaveButtonPicture.inc"
};
constexpr unsigned char kOpenSavedButtonPicture[] = {
#include "OpenSavedButtonPicture.inc"
};
constexpr unsigned char kBirdAnimation[] = {
#include "BirdAnimation.inc"
};
constexpr unsigned char kAboutPicture[] = {
#include "AboutPicture.inc"
};
constexpr unsigned char kSplashBar[] = {
#include "SplashBar.inc"
};
constexpr unsigned char kCursorFrame1[] = {
#include "CursorFrame1.inc"
};
constexpr unsigned char kCursorFrame2[] = {
#include "CursorFrame2.inc"
};
constexpr unsigned char kCursorFrame3[] = {
#include "CursorFrame3.inc"
};
constexpr unsigned char kCursorFrame4[] = {
#include "CursorFrame4.inc"
};
constexpr unsigned char kStartupSound[] = {
#include "StartupSound.inc"
};

struct EmbeddedAsset {
  std::string_view name;
  ByteBlock bytes;
};

template <std::size_t N>
constexpr ByteBlock Block(const unsigned char (&bytes)[N]) {
  return {bytes, N};
}

constexpr std::array kEmbedded{
    EmbeddedAsset{asset::kMainBackground, Block(kMainBackground)},
    EmbeddedAsset{asset::kInfoBackground, Block(kInfoBackground)},
    EmbeddedAsset{asset::kSplashBackground, Block(kSplashBackground)},
    EmbeddedAsset{asset::kPlayButtonNormal, Block(kPlayButtonNormal)},
    EmbeddedAsset{asset::kPlayButtonHot, Block(kPlayButtonHot)},
    EmbeddedAsset{asset::kStopButtonNormal, Block(kStopButtonNormal)},
    EmbeddedAsset{asset::kStopButtonHot, Block(kStopButtonHot)},
    EmbeddedAsset{asset::kSaveButtonPicture, Block(kSaveButtonPicture)},
    EmbeddedAsset{asset::kOpenSavedButtonPicture, Block(kOpenSavedButtonPicture)},
    EmbeddedAsset{asset::kBirdAnimation, Block(kBirdAnimation)},
    EmbeddedAsset{asset::kAboutPicture, Block(kAboutPicture)},
    EmbeddedAsset{asset::kSplashBar, Block(kSplashBar)},
    EmbeddedAsset{asset::kCursorFrame1, Block(kCursorFrame1)},
    EmbeddedAsset{asset::kCursorFrame2, Block(kCursorFrame2)},
    EmbeddedAsset{asset::kCursorFrame3, Block(kCursorFrame3)},
    EmbeddedAsset{asset::kCursorFrame4, Block(kCursorFrame4)},
    EmbeddedAsset{asset::kStartupSound, Block(kStartupSound)},
};

}  // namespace

ByteBlock AssetBytes(std::string_view name) {
  for (const EmbeddedAsset& a : kEmbedded)
    if (a.name == name) return a.bytes;
  return {};
}

}  // namespace shizi
