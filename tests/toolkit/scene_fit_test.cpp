// SPDX-License-Identifier: GPL-3.0-or-later
// Where the 800 by 600 scene stands on screens of every shape, where a
// point of the screen lands in it, when the twice-size pictures are used,
// and the classroom's hold timed by a clock the test holds.
#include "platform/toolkit/scene_fit.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/toolkit/hold_gate.h"

namespace shizi::ui {
namespace {

struct FitCase {
  const char* name;
  int width, height;
  double scale, left, top;
};

TEST(SceneFit, ScaledAsLargeAsFitsAndCentredOnWholePixels) {
  const FitCase cases[] = {
      {"its own size", 800, 600, 1.0, 0, 0},
      {"laptop 1366x768", 1366, 768, 1.28, 171, 0},
      {"full HD", 1920, 1080, 1.8, 240, 0},
      {"4K", 3840, 2160, 3.6, 480, 0},
      {"4:3 at twice the size", 1600, 1200, 2.0, 0, 0},
      {"portrait", 1080, 1920, 1.35, 0, 555},
      {"smaller than the scene", 640, 480, 0.8, 0, 0},
      {"scale 2 desktop on 1280x1024", 640, 512, 0.8, 0, 16},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SceneFit fit = FitScene(800, 600, c.width, c.height);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    EXPECT_DOUBLE_EQ(fit.left, c.left);
    EXPECT_DOUBLE_EQ(fit.top, c.top);
    // Whole, and never beyond the screen.
    EXPECT_LE(fit.left * 2 + 800 * fit.scale, c.width + 1e-9);
    EXPECT_LE(fit.top * 2 + 600 * fit.scale, c.height + 1e-9);
  }
}

TEST(SceneFit, NothingToFitGivesTheSceneAsItIs) {
  const SceneFit fit = FitScene(800, 600, 0, 0);
  EXPECT_DOUBLE_EQ(fit.scale, 1.0);
  EXPECT_DOUBLE_EQ(fit.left, 0);
}

TEST(SceneFit, AScaledControlCentreMapsBackToItsSceneCentre) {
  // The exit sign and the first character label, as a click at their
  // scaled centres finds them.
  struct Control {
    const char* name;
    double left, top, width, height;
  };
  const Control controls[] = {{"exit", 440, 41, 64, 31}, {"first character", 54, 406, 57, 48}};
  for (const auto& [w, h] : {std::pair{1366, 768}, {1920, 1080}, {3840, 2160}, {1080, 1920}}) {
    const SceneFit fit = FitScene(800, 600, w, h);
    for (const Control& c : controls) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(w) + "x" + std::to_string(h));
      const double cx = c.left + c.width / 2, cy = c.top + c.height / 2;
      const ScenePoint back = ToScene(fit, fit.left + cx * fit.scale, fit.top + cy * fit.scale);
      EXPECT_NEAR(back.x, cx, 1e-9);
      EXPECT_NEAR(back.y, cy, 1e-9);
    }
  }
}

TEST(SceneFit, TwiceSizePicturesFromAScaleAbove1_25) {
  EXPECT_FALSE(UsesDoubleArt(1.0, 1.0));
  EXPECT_FALSE(UsesDoubleArt(1.25, 1.0));
  EXPECT_TRUE(UsesDoubleArt(1.28, 1.0));
  EXPECT_TRUE(UsesDoubleArt(1.0, 2.0));
  EXPECT_FALSE(UsesDoubleArt(0.8, 1.5)) << "a scale-1.5 desktop shrunk to fit shows 1.2 times";
}

TEST(HoldGate, ActsOnlyOnceHeldForTheWholeTime) {
  using namespace std::chrono_literals;
  const HoldGate::Clock::time_point t0{};
  HoldGate gate(2s);
  EXPECT_FALSE(gate.Done(t0 + 10s)) << "never pressed";
  EXPECT_DOUBLE_EQ(gate.Progress(t0), 0.0);

  gate.Press(t0);
  EXPECT_DOUBLE_EQ(gate.Progress(t0 + 500ms), 0.25);
  EXPECT_FALSE(gate.Done(t0 + 1999ms));
  gate.Release();
  EXPECT_FALSE(gate.Done(t0 + 3s)) << "a short press does nothing, however late one looks";

  gate.Press(t0 + 4s);
  gate.Press(t0 + 5s);  // a key's repeat keeps the first start
  EXPECT_TRUE(gate.Done(t0 + 6s));
  EXPECT_DOUBLE_EQ(gate.Progress(t0 + 9s), 1.0);
}

}  // namespace
}  // namespace shizi::ui
