// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One top-level window built from its layout table: frameless, fixed size,
// centred on the screen, its background picture under its controls. It
// owns its controls, runs their handlers, and destroys itself only once
// none of its handlers is running. What a control reads, writes and raises
// is its own kind's business (control.h). Interface thread only.
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/toolkit/control.h"
#include "platform/toolkit/layout.h"
#include "platform/toolkit/toolkit.h"

namespace shizi::ui {

enum class WindowRole {
  Startup,  // the program's main window: in the taskbar, not modal
  Modal,    // loaded by LoadWindow: no taskbar button, blocks the others
  Test,     // opened by a test: like the start-up window
};

// A picture's leftmost column, top row and bottom row.
struct PictureEdges {
  QImage left, top, bottom;
};

class LayoutWindow : public QWidget {
 public:
  // Null when the layout cannot be built (bad size, repeated or unknown
  // names, a name already taken by another window).
  static LayoutWindow* Create(const WindowLayout& layout, WindowRole role);
  ~LayoutWindow() override;

  const std::string& name() const { return name_; }

  PropertyValue Read(std::string_view control, int number) const;
  bool Write(std::string_view control, int number, const PropertyValue& value);

  // Runs the handler bound to `event` of the control (the window itself for
  // an empty control name).
  void Dispatch(std::string_view control, Event event);

  // Starts the timers whose layout gives them a period, once Created has
  // run, so that no tick comes before it.
  void StartLayoutTimers();

  // Destroys the window once no handler of it is running any more.
  void RequestUnload();

  // What Escape does to this window: it goes, unless its layout says no.
  void EscapePressed();

  // Its own and its controls' pointers again, at a new pointer scale.
  void RescalePointers();

  // Gives back its window of the system's, and the picture kept to draw it,
  // once a stage shows it instead.
  void LeaveDesktop() { destroy(); }

  // The window's picture under AREA (layout pixels) as the window draws it
  // at SCALE device pixels a layout pixel (DrawingScale), AREA's size times
  // SCALE, rounded: from the double-size artwork where the scale wants it,
  // else from the fitted picture. Null when the window has no artwork.
  QImage PictureUnder(QRect area, double scale);

  // The background's outermost column and rows, which the bands beside a
  // scaled scene go on with. They are taken once, from the first picture
  // the window decodes to draw; when it has drawn none yet, from the one it
  // will draw at SCALE, decoded now rather than at its first paint. Null
  // when there is no artwork.
  const PictureEdges& Edges(double scale);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  LayoutWindow(const WindowLayout& layout, WindowRole role);
  bool Build(const WindowLayout& layout);
  void RunHandler(Handler handler);
  // Draws the background as it shows through PAINTER; false when there is
  // no artwork.
  bool DrawArtwork(QPainter& painter);
  // The background fitted to the window, made at the first call (and again
  // after a scaled screen let it go).
  const QPixmap& FittedPicture();
  // Draws the double-size background at the size it shows at; false when
  // there is none.
  bool DrawSharpBackground(QPainter& painter, double scale);
  // The double-size background decoded at the size it shows at for SCALE;
  // false when there is none.
  bool DecodeSharpBackground(double scale);
  // Where the double-size background shows, in layout pixels.
  QSize SharpBackgroundShown() const;
  void TakeEdges(const QImage& picture);
  // Whether the window is drawn enlarged on a stage, beside bands.
  bool OnEnlargingStage(double scale) const;
  void ScheduleDestroy();

  std::string name_;
  ByteBlock backgroundPicture_;  // JPEG or GIF bytes, valid for the whole run
  BackgroundFit backgroundFit_;
  QPixmap background_;  // fitted to the window; null: no artwork
  bool backgroundFitted_ = false;
  ByteBlock doubleBackground_;
  QSize doubleBackgroundSize_;  // read from its header once, with the look-up
  bool doubleBackgroundLookedUp_ = false;
  QImage sharpBackground_;  // decoded at the size it is shown at; null: not in use
  PictureEdges edges_;      // null until taken, once
  bool escapeCloses_ = true;
  ByteBlock pointer_;
  Handler onCreated_;
  std::map<std::string, std::unique_ptr<Control>, std::less<>> controls_;
  int handlersRunning_ = 0;
  bool unloadAsked_ = false;
  bool destroyScheduled_ = false;
};

// Shows every window's pointers SCALE times as large from now on (pointer.h).
void ScalePointers(double scale);

// Creates the window, runs its Created handler before anything else of it
// can happen, then starts its layout timers. Null when it could not be
// made; a window that Created unloaded may be gone by the next event.
LayoutWindow* MakeLayoutWindow(const WindowLayout& layout, WindowRole role);

}  // namespace shizi::ui
