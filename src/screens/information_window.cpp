// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/information_window.h"

#include <array>
#include <utility>

#include "assets/assets.h"
#include "platform/toolkit/toolkit.h"
#include "screens/fonts.h"
#include "screens/hand_pointer.h"
#include "screens/introduction_text.h"
#include "screens/layout_text.h"

namespace shizi {
namespace {

constexpr std::string_view kCloseLabel = "透明标签1";
constexpr std::string_view kPages = "高级选择夹1";
constexpr std::string_view kTimer = "时钟1";
constexpr int kPointerTickMs = 100;
constexpr int kSilverScheme = 3;
constexpr std::array<std::string_view, 1> kAnimated = {kCloseLabel};

class InformationHand final : public PointerView {
 public:
  void ShowHandFrame(int frame) override {
    shizi::ShowHandFrame(kInformationWindow, kAnimated, frame);
  }
};

}  // namespace

ui::WindowLayout InformationWindowLayout(ui::Handler handTick) {
  using Kind = ui::ControlKind;
  using fonts::Song;
  const ByteBlock hand = AssetBytes(asset::kCursorFrame1);
  // One row a control, however wide the row: the table reads like the window.
  // clang-format off
  return {
      .name = kInformationWindow,
      .width = 577,
      .height = 367,
      .background = AssetBytes(asset::kInfoBackground),
      .fit = ui::BackgroundFit::Stretch,
      .escapeCloses = true,
      .controls = {
          {.name = kCloseLabel, .kind = Kind::TransLabel, .rect = {261, 312, 88, 48},
           .font = Song(32), .color = {255, 0, 0}, .align = ui::Align::Left, .effect = ui::Effect::Shadow,
           .pointer = hand, .onLeftButtonDown = [] { ui::UnloadWindow(kInformationWindow); }},
          {.name = kPages, .kind = Kind::PageControl, .rect = {16, 21, 544, 299}, .font = Song(12),
           .pointer = hand, .pageCaptions = {LayoutText("软件介绍"), LayoutText("关于我们")}},
          {.name = "编辑框2", .kind = Kind::EditBox, .rect = {3, 24, 541, 275}, .font = Song(14),
           .text = LayoutText(kIntroductionText), .pointer = hand, .container = kPages, .page = 0},
          {.name = "图片框1", .kind = Kind::PicBox, .rect = {5, 24, 539, 275},
           .picture = AssetBytes(asset::kAboutPicture), .pointer = hand, .container = kPages, .page = 1},
          {.name = kTimer, .kind = Kind::Timer, .rect = {256, -13, 26, 26}, .onPeriodic = std::move(handTick)},
      },
      .onCreated =
          [] {
            ui::UseThemedLook(kSilverScheme);
            ui::WriteProperty(kInformationWindow, kTimer, ui::kPeriod, kPointerTickMs);
          },
  };
  // clang-format on
}

void OpenInformationWindow(ui::Handler handTick) {
  ui::LoadWindow(InformationWindowLayout(std::move(handTick)));
}

PointerView& InformationWindowHand() {
  static InformationHand hand;
  return hand;
}

}  // namespace shizi
