// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/main_window_layout.h"

#include "assets/assets.h"
#include "screens/fonts.h"
#include "screens/layout_text.h"
#include "screens/main_window_names.h"

namespace shizi {

ui::WindowLayout MainWindowLayout(const MainWindowActions& on) {
  namespace mw = main_window;
  using ui::Align;
  using ui::Effect;
  using Kind = ui::ControlKind;
  using fonts::Song;
  const ByteBlock hand = AssetBytes(asset::kCursorFrame1);
  constexpr ui::Rgb red{255, 0, 0}, blue{0, 0, 255};

  // One row a control, however wide the row: the table reads like the window.
  // clang-format off
  return {
      .name = mw::kWindow,
      .width = 800,
      .height = 600,
      .background = AssetBytes(asset::kMainBackground),
      .fit = ui::BackgroundFit::Stretch,
      .pointer = hand,
      .escapeCloses = true,
      // Topmost first.
      .controls = {
          {.name = mw::kTimer, .kind = Kind::Timer, .rect = {8, 80, 26, 26}, .onPeriodic = on.timerTick},
          // Paces the pencil's drawing; it ticks only while the drawing runs.
          {.name = mw::kStrokeTimer, .kind = Kind::Timer, .rect = {8, 110, 26, 26}, .onPeriodic = on.strokeTick},
          // Paces a listen-and-find round; it ticks only while one runs.
          {.name = mw::kFindTimer, .kind = Kind::Timer, .rect = {8, 140, 26, 26}, .onPeriodic = on.findTick},
          {.name = mw::kStopButton, .kind = Kind::PicBtn, .rect = {584, 488, 112, 104},
           .picture = AssetBytes(asset::kStopButtonNormal), .hotPicture = AssetBytes(asset::kStopButtonHot),
           .whiteSeeThrough = true, .onClicked = on.stop},
          {.name = mw::kPlayButton, .kind = Kind::PicBtn, .rect = {464, 488, 104, 96},
           .picture = AssetBytes(asset::kPlayButtonNormal), .hotPicture = AssetBytes(asset::kPlayButtonHot),
           .whiteSeeThrough = true, .onClicked = on.play},
          {.name = mw::kOpenSavedButton, .kind = Kind::Button, .rect = {656, 136, 80, 96},
           .text = LayoutText("打开保存"), .picture = AssetBytes(asset::kOpenSavedButtonPicture),
           .onClicked = on.openSaved},
          {.name = mw::kSaveButton, .kind = Kind::Button, .rect = {560, 136, 80, 96},
           .text = LayoutText("保存"), .picture = AssetBytes(asset::kSaveButtonPicture), .onClicked = on.save},
          // The sky the bird crosses at the end of a round, shown only then.
          {.name = mw::kFlyingBird, .kind = Kind::PicBox, .rect = {0, 84, 800, 50},
           .picture = AssetBytes(asset::kBirdAnimation), .hidden = true},
          {.name = "图片框1", .kind = Kind::PicBox, .rect = {309, 202, 72, 56},
           .picture = AssetBytes(asset::kBirdAnimation), .pointer = hand},

          // Hot spot over the sign 找一找 painted in the grass.
          {.name = mw::kFindSignLabel, .kind = Kind::TransLabel, .rect = {356, 524, 100, 60},
           .onLeftButtonDown = on.findSign},
          // Over the seven apples the tree has, shown only during a round:
          // pale, then red, one for each target, and leaves over the rest.
          {.name = mw::kApplePictures[0], .kind = Kind::PicBox, .rect = {745, 315, 20, 20},
           .picture = AssetBytes(asset::kApplePale), .hidden = true},
          {.name = mw::kApplePictures[1], .kind = Kind::PicBox, .rect = {692, 337, 20, 20},
           .picture = AssetBytes(asset::kApplePale), .hidden = true},
          {.name = mw::kApplePictures[2], .kind = Kind::PicBox, .rect = {765, 364, 20, 20},
           .picture = AssetBytes(asset::kApplePale), .hidden = true},
          {.name = mw::kApplePictures[3], .kind = Kind::PicBox, .rect = {720, 355, 20, 20},
           .picture = AssetBytes(asset::kApplePale), .hidden = true},
          {.name = mw::kApplePictures[4], .kind = Kind::PicBox, .rect = {736, 391, 20, 20},
           .picture = AssetBytes(asset::kApplePale), .hidden = true},
          {.name = mw::kApplePictures[5], .kind = Kind::PicBox, .rect = {673, 368, 24, 24},
           .picture = AssetBytes(asset::kAppleLeaves), .hidden = true},
          {.name = mw::kApplePictures[6], .kind = Kind::PicBox, .rect = {700, 302, 24, 24},
           .picture = AssetBytes(asset::kAppleLeaves), .hidden = true},

          {.name = mw::kPreviousPageLabel, .kind = Kind::TransLabel, .rect = {252, 472, 68, 48},
           .font = Song(20), .color = {255, 255, 0}, .onLeftButtonDown = on.previousPage},
          {.name = mw::kNextPageLabel, .kind = Kind::TransLabel, .rect = {136, 481, 72, 32},
           .font = Song(21), .color = {255, 255, 128}, .onLeftButtonDown = on.nextPage},

          {.name = mw::kWordPinyinLabels[3], .kind = Kind::TransLabel, .rect = {377, 303, 165, 48},
           .font = Song(19), .color = red, .align = Align::Centre, .pointer = hand},
          {.name = mw::kWordPinyinLabels[2], .kind = Kind::TransLabel, .rect = {269, 303, 127, 48},
           .font = Song(19), .color = red, .align = Align::Centre, .pointer = hand},
          {.name = mw::kWordPinyinLabels[1], .kind = Kind::TransLabel, .rect = {123, 315, 167, 24},
           .font = Song(19), .color = red, .align = Align::Centre, .pointer = hand},
          {.name = mw::kWordPinyinLabels[0], .kind = Kind::TransLabel, .rect = {15, 303, 127, 48},
           .font = Song(19), .color = red, .align = Align::Centre, .pointer = hand},
          {.name = mw::kWordLabels[3], .kind = Kind::TransLabel, .rect = {396, 320, 127, 72},
           .font = Song(29), .color = red, .align = Align::Centre, .pointer = hand},
          {.name = mw::kWordLabels[2], .kind = Kind::TransLabel, .rect = {269, 320, 127, 72},
           .font = Song(29), .color = {96, 96, 96}, .align = Align::Centre, .pointer = hand},
          {.name = mw::kWordLabels[1], .kind = Kind::TransLabel, .rect = {143, 320, 127, 72},
           .font = Song(29), .color = blue, .align = Align::Centre, .pointer = hand},
          {.name = mw::kWordLabels[0], .kind = Kind::TransLabel, .rect = {15, 320, 127, 72},
           .font = Song(29), .color = {128, 0, 0}, .align = Align::Centre, .pointer = hand},
          {.name = mw::kPinyinLabel, .kind = Kind::TransLabel, .rect = {326, 261, 96, 40},
           .font = Song(21), .color = blue, .align = Align::Centre, .pointer = hand},

          {.name = "透明标签上一组", .kind = Kind::TransLabel, .rect = {311, 613, 72, 40},
           .font = Song(24), .color = red, .align = Align::Centre,
           .effect = Effect::Shadow, .text = LayoutText("上一组")},
          {.name = "透明标签下一组", .kind = Kind::TransLabel, .rect = {176, 615, 80, 40},
           .font = Song(21), .color = red, .align = Align::Centre,
           .effect = Effect::Shadow, .text = LayoutText("下一组")},

          {.name = mw::kCharacterLabels[4], .kind = Kind::TransLabel, .rect = {296, 406, 57, 48},
           .font = Song(48), .color = {0, 255, 0}, .align = Align::Centre, .onLeftButtonDown = on.characterLabel[4]},
          {.name = mw::kCharacterLabels[3], .kind = Kind::TransLabel, .rect = {234, 406, 57, 48},
           .font = Song(48), .color = {0, 0, 0}, .align = Align::Centre, .onLeftButtonDown = on.characterLabel[3]},
          {.name = mw::kCharacterLabels[2], .kind = Kind::TransLabel, .rect = {174, 406, 57, 48},
           .font = Song(48), .color = {255, 255, 0}, .align = Align::Centre, .onLeftButtonDown = on.characterLabel[2]},
          {.name = mw::kCharacterLabels[1], .kind = Kind::TransLabel, .rect = {109, 406, 70, 48},
           .font = Song(48), .color = {0, 255, 255}, .align = Align::Centre, .onLeftButtonDown = on.characterLabel[1]},
          {.name = mw::kCharacterLabels[0], .kind = Kind::TransLabel, .rect = {54, 406, 57, 48},
           .font = Song(48), .color = red, .align = Align::Centre, .onLeftButtonDown = on.characterLabel[0]},
          // The board the pencil draws on, over the display label: while it
          // draws it hides the label's character, and the label below it
          // still takes the clicks.
          {.name = mw::kStrokeBoard, .kind = Kind::StrokeBoard, .rect = {170, 200, 127, 112}, .color = blue},
          {.name = mw::kDisplayLabel, .kind = Kind::TransLabel, .rect = {170, 200, 127, 112},
           .font = Song(96), .color = blue, .align = Align::Centre, .onLeftButtonDown = on.displayLabel},
          // Below the display label, whose empty text lets it show and which
          // still takes the clicks on the grid: the ear of a round's prompt.
          {.name = mw::kEarPicture, .kind = Kind::PicBox, .rect = {186, 208, 96, 96},
           .picture = AssetBytes(asset::kFindEar), .hidden = true},
          // Hot spot over the painted pencil beside the grid, up to the grid's
          // left edge: a click draws the grid's character stroke by stroke.
          {.name = mw::kPencilLabel, .kind = Kind::TransLabel, .rect = {32, 205, 137, 97},
           .onLeftButtonDown = on.pencil},

          {.name = mw::kExitLabel, .kind = Kind::TransLabel, .rect = {440, 41, 64, 31},
           .font = Song(32), .color = red, .align = Align::Centre,
           .effect = Effect::Shadow, .holdInClassroom = true, .onLeftButtonDown = on.exit},
          {.name = mw::kHelpLabel, .kind = Kind::TransLabel, .rect = {289, 42, 72, 32},
           .font = fonts::SignBold(29), .color = red, .align = Align::Centre,
           .effect = Effect::Shadow, .onLeftButtonDown = on.help},
      },
      .onCreated = on.created,
  };
  // clang-format on
}

}  // namespace shizi
