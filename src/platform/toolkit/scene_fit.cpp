// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/scene_fit.h"

#include <algorithm>
#include <cmath>

namespace shizi::ui {

SceneFit FitScene(int sceneWidth, int sceneHeight, int areaWidth, int areaHeight) {
  // The default fit has scale 1, so ToScene never divides by zero.
  if (sceneWidth <= 0 || sceneHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  const double scale = std::min(static_cast<double>(areaWidth) / sceneWidth,
                                static_cast<double>(areaHeight) / sceneHeight);
  // An 800 x 600 scene on 1920 x 1080 gets min(2.4, 1.8) = 1.8; it is 1440 wide, so left is 240
  // and top 0.
  return {.scale = scale,
          .left = std::floor((areaWidth - sceneWidth * scale) / 2),
          .top = std::floor((areaHeight - sceneHeight * scale) / 2)};
}

ScenePoint ToScene(const SceneFit& fit, double x, double y) {
  return {(x - fit.left) / fit.scale, (y - fit.top) / fit.scale};
}

bool UsesDoubleArt(double sceneScale, double devicePixelRatio) {
  constexpr double kEnlargedFrom = 1.25;
  // Exactly 1.25 still gives false; 0.8 on a ratio of 2 makes 1.6 and gives true.
  return sceneScale * devicePixelRatio > kEnlargedFrom;
}

}  // namespace shizi::ui
