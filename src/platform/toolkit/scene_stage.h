// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up window shown larger or smaller than its layout: its whole
// scene, controls and all, drawn through one scale and offset (scene_fit.h)
// so that text and strokes are drawn at the scaled size and every click
// maps back to its control. The bands beside the scene continue the
// window's picture. Windows loaded over it stand on it too, scaled alike and
// centred over the scene, and so do the program's message boxes. A window
// loaded while no start-up window shows yet (the splash) may stand on a
// stage of its own. Interface thread only.
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QImage>
#include <QPointer>
#include <QScreen>

#include "platform/toolkit/layout_window.h"
#include "platform/toolkit/scene_fit.h"

namespace shizi::ui {

class SceneStage : public QGraphicsView {
 public:
  // The stage of the start-up window, made at the first call; it goes with
  // the window.
  static SceneStage* For(LayoutWindow* startup);
  // A stage of the window's own, shown full screen at once; it goes with
  // the window.
  static SceneStage* Alone(LayoutWindow* window);
  // The stage that shows now, if any.
  static SceneStage* Showing();

  // Over the whole screen the window is on, or in the window's own shape
  // (scaled down only where the screen is too small for it).
  void ShowFullScreen();
  void ShowWindowed();
  bool fullScreen() const { return fullScreen_; }

  // Puts a window loaded over the scene's window on the stage, centred
  // over the scene whatever size it takes, and gives it the keyboard.
  void PlaceOnTop(QWidget* window);

  const SceneFit& fit() const { return fit_; }

 protected:
  void drawBackground(QPainter* painter, const QRectF& area) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  explicit SceneStage(LayoutWindow* startup);
  // The screen the stage shows on, or before it first shows, the one its
  // window was on: a window on a stage has no screen of its own.
  QScreen* Screen() const;
  void Refit();
  void MakeBands();

  QPointer<LayoutWindow> startup_;
  QGraphicsScene scene_;
  QPointer<QGraphicsProxyWidget> startupOnStage_;
  QPointer<QScreen> firstScreen_;
  SceneFit fit_;
  bool fullScreen_ = false;
  int placed_ = 0;
  QMetaObject::Connection screenFollowed_;
  // How many of the next frames paint the whole stage (eventFilter).
  int wholeFrames_ = 0;
  // The picture's outermost rows and its left column, stretched over the
  // bands.
  QImage sideBand_, topBand_, bottomBand_;
};

// Shows the start-up window as the display mode asks.
void ShowStartupWindow(LayoutWindow* window);
// F11: full screen and back. Before the start-up window shows (during the
// splash) it changes how it will show; while a window is loaded over it,
// and in classroom mode, it does nothing.
void ToggleFullScreen();
// Puts a window being loaded on the stage when one shows; in full screen
// before the start-up window shows, on a stage of its own. False: it shows
// as a window of its own.
bool PlaceOnShowingStage(LayoutWindow* window);
// Puts a message box on the stage when one shows; false: it shows as a
// window of its own.
bool PlaceBoxOnShowingStage(QWidget* box);

}  // namespace shizi::ui
