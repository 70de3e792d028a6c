// SPDX-License-Identifier: GPL-3.0-or-later
// The splash bar, the animated hand and the information window's counter,
// their flows bound to the real screens as the program binds them, through
// the real toolkit (offscreen), ticking the timers by hand while their real
// clocks are held.
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "flows/pointer_animation.h"
#include "flows/splash_progress.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/toolkit_testing.h"
#include "screens/information_window.h"
#include "screens/main_window_layout.h"
#include "screens/main_window_names.h"
#include "screens/main_window_screen.h"
#include "screens/splash_window.h"

namespace shizi {
namespace {

class ScreensTest : public ::testing::Test {
 protected:
  ScreensTest() {
    static bool ready = (ui::InitToolkit(), ui::HoldTimersForTest(), true);
    (void)ready;
  }
  ~ScreensTest() override { ui::CloseAllWindowsForTest(); }

  static ByteBlock Pointer(std::string_view window, std::string_view control) {
    ui::PropertyValue v = ui::ReadProperty(window, control, ui::kMousePointer);
    const ByteBlock* block = std::get_if<ByteBlock>(&v);
    return block ? *block : ByteBlock{};
  }
  static ByteBlock Frame(int n) {
    return AssetBytes(std::array{asset::kCursorFrame1, asset::kCursorFrame2, asset::kCursorFrame3,
                                 asset::kCursorFrame4}[n - 1]);
  }
};

TEST_F(ScreensTest, SplashBarGrowsBy5AndTheWindowClosesOnThe70thTick) {
  ASSERT_TRUE(ui::OpenWindowForTest(SplashWindowLayout([] { GrowSplashBar(SplashWindowView()); })));
  EXPECT_EQ(ui::ReadProperty(kSplashWindow, "时钟1", ui::kPeriod), ui::PropertyValue(20));
  EXPECT_EQ(ui::ReadProperty(kSplashWindow, "图形按钮1", ui::kWidth), ui::PropertyValue(8));
  for (int tick = 1; tick <= 69; ++tick)
    ui::RaiseEventForTest(kSplashWindow, "时钟1", ui::Event::Periodic);
  ui::ProcessEventsForTest();
  EXPECT_EQ(ui::ReadProperty(kSplashWindow, "图形按钮1", ui::kWidth), ui::PropertyValue(353));
  EXPECT_TRUE(ui::WindowExistsForTest(kSplashWindow));
  ui::RaiseEventForTest(kSplashWindow, "时钟1", ui::Event::Periodic);
  ui::RaiseEventForTest(kSplashWindow, "时钟1", ui::Event::Periodic);  // a late tick does no harm
  ui::ProcessEventsForTest();
  EXPECT_FALSE(ui::WindowExistsForTest(kSplashWindow));
}

TEST_F(ScreensTest, MainWindowHandCyclesThroughTheFourFramesOnEveryClickableControl) {
  namespace mw = main_window;
  std::int32_t counter = 0;
  MainWindowHand hand;
  MainWindowActions on;
  on.timerTick = [&] { AnimatePointers(counter, hand); };
  ASSERT_TRUE(ui::OpenWindowForTest(MainWindowLayout(on)));
  for (std::string_view control : mw::kAnimatedControls)
    EXPECT_TRUE(Pointer(mw::kWindow, control).empty())
        << control << ": default pointer before the first tick";
  EXPECT_EQ(ui::ReadProperty(mw::kWindow, mw::kTimer, ui::kPeriod), ui::PropertyValue(0));
  hand.Start();
  EXPECT_EQ(ui::ReadProperty(mw::kWindow, mw::kTimer, ui::kPeriod), ui::PropertyValue(100));
  const ByteBlock stillHand = AssetBytes(asset::kCursorFrame1);
  for (int frame : {1, 2, 3, 4, 1}) {
    ui::RaiseEventForTest(mw::kWindow, mw::kTimer, ui::Event::Periodic);
    for (std::string_view control : mw::kAnimatedControls)
      EXPECT_EQ(Pointer(mw::kWindow, control), Frame(frame)) << control;
  }
  EXPECT_EQ(Pointer(mw::kWindow, mw::kPinyinLabel), stillHand)
      << "details labels keep the still hand";
  EXPECT_EQ(Pointer(mw::kWindow, ""), stillHand) << "the window itself";
}

TEST_F(ScreensTest, WhatARoundShowsIsHiddenUntilItRunsAndGoesWithIt) {
  namespace mw = main_window;
  ASSERT_TRUE(ui::OpenWindowForTest(MainWindowLayout({})));
  const auto read = [](std::string_view control, int number) {
    return ui::ReadProperty(mw::kWindow, control, number);
  };
  const ui::PropertyValue hidden(0), shown(1);
  EXPECT_EQ(read(mw::kEarPicture, ui::kVisible), hidden);
  EXPECT_EQ(read(mw::kFlyingBird, ui::kVisible), hidden);
  for (std::string_view apple : mw::kApplePictures) EXPECT_EQ(read(apple, ui::kVisible), hidden);
  EXPECT_EQ(read(mw::kFindTimer, ui::kPeriod), ui::PropertyValue(0));

  MainWindowScreen lesson;
  lesson.ShowCharacter("\xb4\xf3");
  lesson.ShowDetails({.pinyin = "da", .words = {"w", "w", "w", "w"}, .wordPinyins = {}});
  FindRoundScreen round;
  round.TickFrames(true);
  round.ShowEar(true);
  round.ShowApple(0, Apple::Red);
  round.ShowApple(1, Apple::Pale);
  round.ShowApple(kTreeApples - 1, Apple::Covered);
  round.MarkCharacter(2, CharacterMark::Hint);
  round.ShiftCharacter(3, -4);
  round.ShowFlyingBird(-20);
  EXPECT_EQ(read(mw::kFindTimer, ui::kPeriod), ui::PropertyValue(40));
  EXPECT_EQ(read(mw::kEarPicture, ui::kVisible), shown);
  EXPECT_EQ(lesson.CharacterShown(), "") << "the ear shows in an empty grid";
  EXPECT_EQ(read(mw::kPinyinLabel, ui::kText), ui::PropertyValue(std::string()));
  EXPECT_EQ(read(mw::kWordLabels[0], ui::kText), ui::PropertyValue(std::string()));
  EXPECT_EQ(read(mw::kApplePictures[0], ui::kPicture),
            ui::PropertyValue(AssetBytes(asset::kAppleRed)));
  EXPECT_EQ(read(mw::kApplePictures[1], ui::kPicture),
            ui::PropertyValue(AssetBytes(asset::kApplePale)));
  EXPECT_EQ(read(mw::kApplePictures[1], ui::kVisible), shown);
  EXPECT_EQ(read(mw::kApplePictures[2], ui::kVisible), hidden);
  EXPECT_EQ(read(mw::kApplePictures[kTreeApples - 1], ui::kPicture),
            ui::PropertyValue(AssetBytes(asset::kAppleLeaves)));
  EXPECT_EQ(read(mw::kApplePictures[kTreeApples - 1], ui::kVisible), shown);
  EXPECT_NE(read(mw::kCharacterLabels[2], ui::kGlow), ui::PropertyValue(-1));
  EXPECT_EQ(read(mw::kCharacterLabels[3], ui::kTextShift), ui::PropertyValue(-4));
  EXPECT_EQ(read(mw::kFlyingBird, ui::kPictureShift), ui::PropertyValue(-20));
  EXPECT_EQ(read(mw::kFlyingBird, ui::kVisible), shown);

  round.ShowEar(false);
  round.ShowApple(0, Apple::Hidden);
  round.MarkCharacter(2, CharacterMark::None);
  round.ShiftCharacter(3, 0);
  round.ShowFlyingBird(std::nullopt);
  round.TickFrames(false);
  EXPECT_EQ(read(mw::kEarPicture, ui::kVisible), hidden);
  EXPECT_EQ(read(mw::kApplePictures[0], ui::kVisible), hidden);
  EXPECT_EQ(read(mw::kCharacterLabels[2], ui::kGlow), ui::PropertyValue(-1));
  EXPECT_EQ(read(mw::kCharacterLabels[3], ui::kTextShift), ui::PropertyValue(0));
  EXPECT_EQ(read(mw::kFlyingBird, ui::kVisible), hidden);
  EXPECT_EQ(read(mw::kFindTimer, ui::kPeriod), ui::PropertyValue(0));
}

TEST_F(ScreensTest, InformationCounterGoesOnWhereItStoodWhenReopened) {
  std::int32_t counter = 0;
  const ui::Handler handTick = [&counter] { AnimatePointers(counter, InformationWindowHand()); };
  auto tick = [] { ui::RaiseEventForTest(kInformationWindow, "时钟1", ui::Event::Periodic); };
  ASSERT_TRUE(ui::OpenWindowForTest(InformationWindowLayout(handTick)));
  EXPECT_EQ(ui::ReadProperty(kInformationWindow, "时钟1", ui::kPeriod), ui::PropertyValue(100));
  for (int i = 0; i < 3; ++i) tick();
  EXPECT_EQ(Pointer(kInformationWindow, "透明标签1"), Frame(3));
  ui::RaiseEventForTest(kInformationWindow, "透明标签1", ui::Event::LeftButtonDown);  // close label
  ui::ProcessEventsForTest();
  ASSERT_FALSE(ui::WindowExistsForTest(kInformationWindow));

  ASSERT_TRUE(ui::OpenWindowForTest(InformationWindowLayout(handTick)));
  tick();
  EXPECT_EQ(Pointer(kInformationWindow, "透明标签1"), Frame(4));
}

}  // namespace
}  // namespace shizi
