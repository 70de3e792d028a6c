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
  ui::WindowLayout w;
  w.name = std::string(kSplashWindow);
  w.width = 521;
  w.height = 319;
  w.background = AssetBytes(asset::kSplashBackground);
  w.fit = ui::BackgroundFit::Unscaled;
  w.escapeCloses = true;
  w.onCreated = [] { ui::WriteProperty(kSplashWindow, kTimer, ui::kPeriod, kTickMs); };

  ui::ControlLayout bar;
  bar.name = std::string(kBar);
  bar.kind = ui::ControlKind::PicBtn;
  bar.rect = {80, 256, 8, 24};
  bar.picture = AssetBytes(asset::kSplashBar);
  bar.whiteSeeThrough = true;

  ui::ControlLayout timer;
  timer.name = std::string(kTimer);
  timer.kind = ui::ControlKind::Timer;
  timer.rect = {408, 296, 26, 26};
  timer.onPeriodic = GrowSplashBar;

  w.controls = {bar, timer};
  return w;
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
