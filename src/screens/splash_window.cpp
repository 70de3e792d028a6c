// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/splash_window.h"

#include <optional>
#include <utility>

#include "assets/assets.h"
#include "platform/toolkit/toolkit.h"

namespace shizi {
namespace {

constexpr std::string_view kBar = "图形按钮1";
constexpr std::string_view kTimer = "时钟1";
constexpr int kTickMs = 20;

class SplashScreen final : public SplashView {
 public:
  std::optional<int> BarWidth() override {
    const ui::PropertyValue width = ui::ReadProperty(kSplashWindow, kBar, ui::kWidth);
    if (const int* pixels = std::get_if<int>(&width)) return *pixels;
    return std::nullopt;
  }
  void SetBarWidth(int width) override {
    ui::WriteProperty(kSplashWindow, kBar, ui::kWidth, width);
  }
  void Close() override { ui::UnloadWindow(kSplashWindow); }
};

}  // namespace

ui::WindowLayout SplashWindowLayout(ui::Handler barTick) {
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
          {.name = kTimer, .kind = Kind::Timer, .rect = {408, 296, 26, 26}, .onPeriodic = std::move(barTick)},
      },
      .onCreated = [] { ui::WriteProperty(kSplashWindow, kTimer, ui::kPeriod, kTickMs); },
  };
  // clang-format on
}

void ShowSplashWindow(ui::Handler barTick) {
  ui::LoadWindow(SplashWindowLayout(std::move(barTick)));
}

SplashView& SplashWindowView() {
  static SplashScreen view;
  return view;
}

}  // namespace shizi
