// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/main_window_layout.h"

#include "assets/assets.h"
#include "screens/fonts.h"
#include "screens/layout_text.h"
#include "screens/main_window_names.h"

namespace shizi {
namespace {

using ui::Align;
using ui::ControlKind;
using ui::ControlLayout;
using ui::Effect;
using ui::Rgb;

// A transparent label: a click area, a text, or both.
ControlLayout Label(std::string_view name, ui::Rect rect, Rgb colour, ui::Font font, Align align,
                    Effect effect, ByteBlock pointer, ui::Handler onDown) {
  ControlLayout c;
  c.name = std::string(name);
  c.kind = ControlKind::TransLabel;
  c.rect = rect;
  c.color = colour;
  c.font = std::move(font);
  c.align = align;
  c.effect = effect;
  c.pointer = pointer;
  c.onLeftButtonDown = std::move(onDown);
  return c;
}

ControlLayout PictureButton(std::string_view name, ui::Rect rect, std::string_view normal,
                            std::string_view hot, ui::Handler onClick) {
  ControlLayout c;
  c.name = std::string(name);
  c.kind = ControlKind::PicBtn;
  c.rect = rect;
  c.picture = AssetBytes(normal);
  c.hotPicture = AssetBytes(hot);
  c.whiteSeeThrough = true;
  c.onClicked = std::move(onClick);
  return c;
}

ControlLayout PushButton(std::string_view name, ui::Rect rect, std::string_view picture,
                         std::string_view caption, ui::Handler onClick) {
  ControlLayout c;
  c.name = std::string(name);
  c.kind = ControlKind::Button;
  c.rect = rect;
  c.picture = AssetBytes(picture);
  c.text = LayoutText(caption);
  c.onClicked = std::move(onClick);
  return c;
}

}  // namespace

ui::WindowLayout MainWindowLayout(const MainWindowActions& on) {
  namespace mw = main_window;
  const ByteBlock stillHand = AssetBytes(asset::kCursorFrame1);
  const ByteBlock none{};
  const Align L = Align::Left, C = Align::Centre;
  const Effect plain = Effect::None, shadow = Effect::Shadow;
  const Rgb red{255, 0, 0};

  ui::WindowLayout w;
  w.name = std::string(mw::kWindow);
  w.width = 800;
  w.height = 600;
  w.background = AssetBytes(asset::kMainBackground);
  w.fit = ui::BackgroundFit::Stretch;
  w.pointer = stillHand;
  w.escapeCloses = true;
  w.onCreated = on.created;

  ControlLayout timer;
  timer.name = std::string(mw::kTimer);
  timer.kind = ControlKind::Timer;
  timer.rect = {8, 80, 26, 26};
  timer.onPeriodic = on.timerTick;

  ControlLayout bird;
  bird.name = "图片框1";
  bird.kind = ControlKind::PicBox;
  bird.rect = {309, 202, 72, 56};
  bird.picture = AssetBytes(asset::kBirdAnimation);
  bird.pointer = stillHand;

  ControlLayout upperGroup = Label("透明标签上一组", {311, 613, 72, 40}, red, fonts::Song(24), C, shadow, none, {});
  upperGroup.text = LayoutText("上一组");
  ControlLayout lowerGroup = Label("透明标签下一组", {176, 615, 80, 40}, red, fonts::Song(21), C, shadow, none, {});
  lowerGroup.text = LayoutText("下一组");

  // Topmost first.
  w.controls = {
      timer,
      PictureButton(mw::kStopButton, {584, 488, 112, 104}, asset::kStopButtonNormal, asset::kStopButtonHot, on.stop),
      PictureButton(mw::kPlayButton, {464, 488, 104, 96}, asset::kPlayButtonNormal, asset::kPlayButtonHot, on.play),
      PushButton(mw::kOpenSavedButton, {656, 136, 80, 96}, asset::kOpenSavedButtonPicture, "打开保存", on.openSaved),
      PushButton(mw::kSaveButton, {560, 136, 80, 96}, asset::kSaveButtonPicture, "保存", on.save),
      bird,
      Label(mw::kPreviousPageLabel, {252, 472, 68, 48}, {255, 255, 0}, fonts::Song(20), L, plain, none, on.previousPage),
      Label(mw::kNextPageLabel, {136, 481, 72, 32}, {255, 255, 128}, fonts::Song(21), L, plain, none, on.nextPage),
      Label(mw::kWordPinyinLabels[3], {377, 303, 165, 48}, red, fonts::Song(19), C, plain, stillHand, {}),
      Label(mw::kWordPinyinLabels[2], {269, 303, 127, 48}, red, fonts::Song(19), C, plain, stillHand, {}),
      Label(mw::kWordPinyinLabels[1], {123, 315, 167, 24}, red, fonts::Song(19), C, plain, stillHand, {}),
      Label(mw::kWordPinyinLabels[0], {15, 303, 127, 48}, red, fonts::Song(19), C, plain, stillHand, {}),
      Label(mw::kWordLabels[3], {396, 320, 127, 72}, red, fonts::Song(29), C, plain, stillHand, {}),
      Label(mw::kWordLabels[2], {269, 320, 127, 72}, {96, 96, 96}, fonts::Song(29), C, plain, stillHand, {}),
      Label(mw::kWordLabels[1], {143, 320, 127, 72}, {0, 0, 255}, fonts::Song(29), C, plain, stillHand, {}),
      Label(mw::kWordLabels[0], {15, 320, 127, 72}, {128, 0, 0}, fonts::Song(29), C, plain, stillHand, {}),
      Label(mw::kPinyinLabel, {326, 261, 96, 40}, {0, 0, 255}, fonts::Song(21), C, plain, stillHand, {}),
      upperGroup,
      lowerGroup,
      Label(mw::kCharacterLabels[4], {296, 406, 57, 48}, {0, 255, 0}, fonts::Song(48), C, plain, none, on.characterLabel[4]),
      Label(mw::kCharacterLabels[3], {234, 406, 57, 48}, {0, 0, 0}, fonts::Song(48), C, plain, none, on.characterLabel[3]),
      Label(mw::kCharacterLabels[2], {174, 406, 57, 48}, {255, 255, 0}, fonts::Song(48), C, plain, none, on.characterLabel[2]),
      Label(mw::kCharacterLabels[1], {109, 406, 70, 48}, {0, 255, 255}, fonts::Song(48), C, plain, none, on.characterLabel[1]),
      Label(mw::kCharacterLabels[0], {54, 406, 57, 48}, red, fonts::Song(48), C, plain, none, on.characterLabel[0]),
      Label(mw::kDisplayLabel, {170, 200, 127, 112}, {0, 0, 255}, fonts::Song(96), C, plain, none, on.displayLabel),
      Label(mw::kExitLabel, {440, 41, 64, 31}, red, fonts::Song(32), C, shadow, none, on.exit),
      Label(mw::kHelpLabel, {289, 42, 72, 32}, red, fonts::SignBold(29), C, shadow, none, on.help),
  };
  return w;
}

}  // namespace shizi
