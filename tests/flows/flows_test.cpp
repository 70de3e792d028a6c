// SPDX-License-Identifier: GPL-3.0-or-later
// The splash bar's growth and the animated hand against fake views.
#include <gtest/gtest.h>

#include <vector>

#include "flows/pointer_animation.h"
#include "flows/splash_progress.h"

namespace shizi {
namespace {

class FakeSplash final : public SplashView {
 public:
  std::optional<int> BarWidth() override {
    if (closes > 0) return std::nullopt;
    return width;
  }
  void SetBarWidth(int pixels) override { width = pixels; }
  void Close() override { ++closes; }

  int width = 8;  // as the layout starts it
  int closes = 0;
};

TEST(SplashProgress, TheBarGrowsBy5AndTheWindowClosesOnThe70thTick) {
  FakeSplash splash;
  for (int tick = 1; tick <= 69; ++tick) GrowSplashBar(splash);
  EXPECT_EQ(splash.width, 353);
  EXPECT_EQ(splash.closes, 0);
  GrowSplashBar(splash);
  EXPECT_EQ(splash.closes, 1);
  GrowSplashBar(splash);  // a late tick only asks again
  EXPECT_EQ(splash.closes, 2);
  EXPECT_EQ(splash.width, 353);
}

class FakeHand final : public PointerView {
 public:
  void ShowHandFrame(int frame) override { frames.push_back(frame); }
  std::vector<int> frames;
};

TEST(PointerAnimation, TheCounterCyclesOneToFourAndGoesOnWhereItStood) {
  FakeHand first, second;
  std::int32_t counter = 0;
  for (int tick = 0; tick < 5; ++tick) AnimatePointers(counter, first);
  EXPECT_EQ(first.frames, (std::vector<int>{1, 2, 3, 4, 1}));
  // A window that comes again, with the counter of the program.
  for (int tick = 0; tick < 2; ++tick) AnimatePointers(counter, second);
  EXPECT_EQ(second.frames, (std::vector<int>{2, 3}));
  std::int32_t outOfRange = 77;
  AnimatePointers(outOfRange, first);
  EXPECT_EQ(first.frames.back(), 1);
}

}  // namespace
}  // namespace shizi
