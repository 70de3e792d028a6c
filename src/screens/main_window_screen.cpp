// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/main_window_screen.h"

#include "assets/assets.h"
#include "platform/toolkit/toolkit.h"
#include "screens/hand_pointer.h"
#include "screens/main_window_names.h"

namespace shizi {
namespace {

namespace mw = main_window;

constexpr int kHandTickMs = 100;
// 25 frames a second while drawing; no timer at all otherwise.
constexpr int kStrokeFrameMs = 40;
// 25 frames a second during a round, enough for the shake; none otherwise.
constexpr int kFindFrameMs = 40;
constexpr int kFoundGold = 0xffc107;
constexpr int kHintGlow = 0xfffbe6;

std::string LabelText(std::string_view label) {
  ui::PropertyValue value = ui::ReadProperty(mw::kWindow, label, ui::kText);
  if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
  return {};
}

void SetLabelText(std::string_view label, const std::string& text) {
  ui::WriteProperty(mw::kWindow, label, ui::kText, text);
}

}  // namespace

void MainWindowScreen::ShowPage(const std::array<std::string, kPageSize>& characters) {
  for (int k = 0; k < kPageSize; ++k) SetLabelText(mw::kCharacterLabels[k], characters[k]);
}

std::string MainWindowScreen::PageCharacter(int k) {
  if (k < 0 || k >= kPageSize) return {};
  return LabelText(mw::kCharacterLabels[k]);
}

void MainWindowScreen::ShowCharacter(const std::string& character) {
  SetLabelText(mw::kDisplayLabel, character);
}

std::string MainWindowScreen::CharacterShown() { return LabelText(mw::kDisplayLabel); }

void MainWindowScreen::ShowDetails(const CharacterDetails& details) {
  SetLabelText(mw::kPinyinLabel, details.pinyin);
  for (std::size_t i = 0; i < details.words.size(); ++i)
    SetLabelText(mw::kWordLabels[i], details.words[i]);
  for (std::size_t i = 0; i < details.wordPinyins.size(); ++i)
    SetLabelText(mw::kWordPinyinLabels[i], details.wordPinyins[i]);
}

void MainWindowScreen::Close() { ui::UnloadWindow(mw::kWindow); }

void MainWindowScreen::DrawStrokes(const CharacterStrokes& strokes) {
  ui::WriteProperty(mw::kWindow, mw::kStrokeBoard, ui::kStrokes, strokes);
  ui::WriteProperty(mw::kWindow, mw::kStrokeBoard, ui::kStrokesShown, 0);
  ui::WriteProperty(mw::kWindow, mw::kStrokeTimer, ui::kPeriod, kStrokeFrameMs);
}

void MainWindowScreen::ShowStrokesDrawn(int thousandths) {
  ui::WriteProperty(mw::kWindow, mw::kStrokeBoard, ui::kStrokesShown, thousandths);
}

void MainWindowScreen::StopDrawing() {
  ui::WriteProperty(mw::kWindow, mw::kStrokeTimer, ui::kPeriod, 0);
  ui::WriteProperty(mw::kWindow, mw::kStrokeBoard, ui::kStrokesShown, -1);
}

void FindRoundScreen::ShowEar(bool shown) {
  if (shown) {
    SetLabelText(mw::kDisplayLabel, {});
    MainWindowScreen().ShowDetails({});
  }
  ui::WriteProperty(mw::kWindow, mw::kEarPicture, ui::kVisible, shown ? 1 : 0);
}

void FindRoundScreen::MarkCharacter(int k, CharacterMark mark) {
  if (k < 0 || k >= kPageSize) return;
  const int glow = mark == CharacterMark::Found  ? kFoundGold
                   : mark == CharacterMark::Hint ? kHintGlow
                                                 : -1;
  ui::WriteProperty(mw::kWindow, mw::kCharacterLabels[k], ui::kGlow, glow);
}

void FindRoundScreen::ShiftCharacter(int k, int dx) {
  if (k < 0 || k >= kPageSize) return;
  ui::WriteProperty(mw::kWindow, mw::kCharacterLabels[k], ui::kTextShift, dx);
}

static_assert(mw::kApplePictures.size() == kTreeApples, "one picture over each apple of the tree");

void FindRoundScreen::ShowApple(int i, Apple apple) {
  if (i < 0 || i >= static_cast<int>(mw::kApplePictures.size())) return;
  const std::string_view picture = mw::kApplePictures[i];
  if (apple != Apple::Hidden)
    ui::WriteProperty(mw::kWindow, picture, ui::kPicture,
                      AssetBytes(apple == Apple::Red       ? asset::kAppleRed
                                 : apple == Apple::Covered ? asset::kAppleLeaves
                                                           : asset::kApplePale));
  ui::WriteProperty(mw::kWindow, picture, ui::kVisible, apple == Apple::Hidden ? 0 : 1);
}

void FindRoundScreen::ShowFlyingBird(std::optional<int> x) {
  if (x) ui::WriteProperty(mw::kWindow, mw::kFlyingBird, ui::kPictureShift, *x);
  ui::WriteProperty(mw::kWindow, mw::kFlyingBird, ui::kVisible, x ? 1 : 0);
}

void FindRoundScreen::TickFrames(bool ticking) {
  ui::WriteProperty(mw::kWindow, mw::kFindTimer, ui::kPeriod, ticking ? kFindFrameMs : 0);
}

void MainWindowHand::Start() {
  ui::WriteProperty(mw::kWindow, mw::kTimer, ui::kPeriod, kHandTickMs);
}

void MainWindowHand::ShowHandFrame(int frame) {
  shizi::ShowHandFrame(mw::kWindow, mw::kAnimatedControls, frame);
}

}  // namespace shizi
