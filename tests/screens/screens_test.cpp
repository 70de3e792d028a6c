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
