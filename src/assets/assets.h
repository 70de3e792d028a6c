// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures, cursor frames and start-up sound carried inside the program,
// by asset name. Blocks are read-only and valid for the whole run; any thread
// may read them.
#include <string_view>

#include "platform/byte_block.h"

namespace shizi {

namespace asset {
inline constexpr std::string_view kMainBackground = "MainBackground";
inline constexpr std::string_view kInfoBackground = "InfoBackground";
inline constexpr std::string_view kSplashBackground = "SplashBackground";
inline constexpr std::string_view kPlayButtonNormal = "PlayButtonNormal";
inline constexpr std::string_view kPlayButtonHot = "PlayButtonHot";
inline constexpr std::string_view kStopButtonNormal = "StopButtonNormal";
inline constexpr std::string_view kStopButtonHot = "StopButtonHot";
inline constexpr std::string_view kSaveButtonPicture = "SaveButtonPicture";
inline constexpr std::string_view kOpenSavedButtonPicture = "OpenSavedButtonPicture";
inline constexpr std::string_view kBirdAnimation = "BirdAnimation";
inline constexpr std::string_view kAboutPicture = "AboutPicture";
inline constexpr std::string_view kSplashBar = "SplashBar";
inline constexpr std::string_view kCursorFrame1 = "CursorFrame1";
inline constexpr std::string_view kCursorFrame2 = "CursorFrame2";
inline constexpr std::string_view kCursorFrame3 = "CursorFrame3";
inline constexpr std::string_view kCursorFrame4 = "CursorFrame4";
inline constexpr std::string_view kStartupSound = "StartupSound";
}  // namespace asset

// The asset's bytes; an empty block for an asset the program does not carry
// (yet), which the toolkit draws as a plain placeholder and the audio output
// does not play.
ByteBlock AssetBytes(std::string_view name);

}  // namespace shizi
