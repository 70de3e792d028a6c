// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a window's fixed scene stands on a larger or smaller screen: scaled
// by one factor, as large as fits whole, centred. Every control, its hit
// area and its text go through the same factor, so a click maps back to the
// control it hits at scale 1. No GUI library behind it.
namespace shizi::ui {

struct SceneFit {
  double scale = 1;
  double left = 0;  // where the scene's (0, 0) lands on the screen
  double top = 0;
};

struct ScenePoint {
  double x = 0, y = 0;
};

// The scene of `sceneWidth` x `sceneHeight` on a screen area of
// `areaWidth` x `areaHeight`: s = min(W / w, H / h), centred, its edges on
// whole pixels so that nothing of it is blurred by half a pixel.
SceneFit FitScene(int sceneWidth, int sceneHeight, int areaWidth, int areaHeight);

// A point of the screen area back in scene coordinates.
ScenePoint ToScene(const SceneFit& fit, double x, double y);

// The twice-size pictures look better from a scale of 1.25 up (a 1x picture
// enlarged by more than that shows its pixels), whether the scale comes
// from fitting the scene or from the desktop's own factor.
bool UsesDoubleArt(double sceneScale, double devicePixelRatio);

}  // namespace shizi::ui
