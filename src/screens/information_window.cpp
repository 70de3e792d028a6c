// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/information_window.h"

#include <array>

#include "assets/assets.h"
#include "platform/toolkit/toolkit.h"
#include "screens/fonts.h"
#include "screens/layout_text.h"
#include "screens/introduction_text.h"
#include "screens/pointer_animation.h"

namespace shizi {
namespace {

constexpr std::string_view kCloseLabel = "透明标签1";
constexpr std::string_view kPages = "高级选择夹1";
constexpr std::string_view kTimer = "时钟1";
constexpr int kPointerTickMs = 100;
constexpr int kSilverScheme = 3;

}  // namespace

ui::WindowLayout InformationWindowLayout(std::int32_t& frameCounter) {
  const ByteBlock stillHand = AssetBytes(asset::kCursorFrame1);

  ui::WindowLayout w;
  w.name = std::string(kInformationWindow);
  w.width = 577;
  w.height = 367;
  w.background = AssetBytes(asset::kInfoBackground);
  w.fit = ui::BackgroundFit::Stretch;
  w.escapeCloses = true;
  w.onCreated = [] {
    ui::UseThemedLook(kSilverScheme);
    ui::WriteProperty(kInformationWindow, kTimer, ui::kPeriod, kPointerTickMs);
  };

  ui::ControlLayout close;
  close.name = std::string(kCloseLabel);
  close.kind = ui::ControlKind::TransLabel;
  close.rect = {261, 312, 88, 48};
  close.color = {255, 0, 0};
  close.font = fonts::Song(32);
  close.align = ui::Align::Left;
  close.effect = ui::Effect::Shadow;
  close.pointer = stillHand;
  close.onLeftButtonDown = [] { ui::UnloadWindow(kInformationWindow); };

  ui::ControlLayout pages;
  pages.name = std::string(kPages);
  pages.kind = ui::ControlKind::PageControl;
  pages.rect = {16, 21, 544, 299};
  pages.font = fonts::Song(12);
  pages.pointer = stillHand;
  pages.pageCaptions = {LayoutText("软件介绍"), LayoutText("关于我们")};

  ui::ControlLayout introduction;
  introduction.name = "编辑框2";
  introduction.kind = ui::ControlKind::EditBox;
  introduction.rect = {3, 24, 541, 275};
  introduction.font = fonts::Song(14);
  introduction.text = LayoutText(kIntroductionText);
  introduction.pointer = stillHand;
  introduction.container = std::string(kPages);
  introduction.page = 0;

  ui::ControlLayout about;
  about.name = "图片框1";
  about.kind = ui::ControlKind::PicBox;
  about.rect = {5, 24, 539, 275};
  about.picture = AssetBytes(asset::kAboutPicture);
  about.pointer = stillHand;
  about.container = std::string(kPages);
  about.page = 1;

  ui::ControlLayout timer;
  timer.name = std::string(kTimer);
  timer.kind = ui::ControlKind::Timer;
  timer.rect = {256, -13, 26, 26};
  timer.onPeriodic = [&frameCounter] {
    static constexpr std::array<std::string_view, 1> kAnimated = {kCloseLabel};
    AnimatePointers(frameCounter, kInformationWindow, kAnimated);
  };

  w.controls = {close, pages, introduction, about, timer};
  return w;
}

void OpenInformationWindow(std::int32_t& frameCounter) {
  ui::LoadWindow(InformationWindowLayout(frameCounter));
}

}  // namespace shizi
