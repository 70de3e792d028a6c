// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/splash_window.h"

#include "assets/assets.h"
#include "platform/toolkit/toolkit.h"

namespace shizi {
namespace {

constexpr std::string_view kBar = "图形按钮1";
constexpr std::string_view kTimer = "时钟1";
constexpr int kTickMs = 20;
constexpr int kStep = 5;
constexpr int kFullWidth = 352;

}  // namespace

ui::WindowLayout SplashWindowLayout() {
  using Kind = ui::ControlKind;
  // One row a control, however wide the row: the table reads like the window.
  // clang-format off
  return {
      .name = kSplashWindow,
      .width = 521,
      .height = 319,
      .background = AssetBytes(asset::kSplashBackground),
      .fit = ui::BackgroundFit::Unscaled,
      .escapeCloses = true,
      .controls = {
          {.name = kBar, .kind = Kind::PicBtn, .rect = {80, 256, 8, 24},
           .picture = AssetBytes(asset::kSplashBar), .whiteSeeThrough = true},
          {.name = kTimer, .kind = Kind::Timer, .rect = {408, 296, 26, 26}, .onPeriodic = GrowSplashBar},
      },
      .onCreated = [] { ui::WriteProperty(kSplashWindow, kTimer, ui::kPeriod, kTickMs); },
  };
  // clang-format on
}

void GrowSplashBar() {
  ui::PropertyValue value = ui::ReadProperty(kSplashWindow, kBar, ui::kWidth);
  const int* width = std::get_if<int>(&value);
  // A tick that still arrives after the close was asked for finds no bar
  // narrower than full, and only asks again.
  if (width && *width < kFullWidth)
    ui::WriteProperty(kSplashWindow, kBar, ui::kWidth, *width + kStep);
  else
    ui::UnloadWindow(kSplashWindow);
}

}  // namespace shizi
