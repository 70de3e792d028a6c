// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a character stroke by stroke over what lies below it: the window's
// picture under its rectangle, then the whole character faintly, the
// finished strokes filled, and the current stroke grown along its median
// (a wide round pen, kept inside the stroke's outline). Hidden, it draws
// nothing and costs nothing; it never takes the mouse, so the controls
// below it are clicked through it. A frame paints the whole character only
// when a stroke has finished; the frames between paint one stroke, so that
// what a frame costs is bounded by the stroke file's bound on a stroke.
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/stroke_shape.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/layout.h"

namespace shizi::ui {

class StrokeBoard : public QWidget {
 public:
  // `background` gives the window's picture under the board's rectangle as
  // the window draws it at a scale (LayoutWindow::PictureUnder); it is asked
  // at the first paint at each scale, as the window fits its picture only
  // then. A null picture stands for the button-face colour.
  StrokeBoard(const ControlLayout& layout, std::function<QImage(double scale)> background,
              QWidget* parent);

  const CharacterStrokes& strokes() const { return strokes_; }
  // A new character; the board hides until told how much to show.
  void SetStrokes(CharacterStrokes strokes);

  // Thousandths of strokes: 2500 shows strokes 1 and 2 finished and the
  // third grown halfway; a negative value hides the board.
  int shown() const { return shown_; }
  void SetShown(int thousandths);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Draws at SCALE device pixels a layout pixel from now on.
  void FitToScale(double scale);
  // The board's size in device pixels at SCALE.
  QSize PixelsAt(double scale) const { return (QSizeF(size()) * scale).toSize(); }
  void PaintStill(int finished);
  void DrawGrowingStroke(QPainter& painter, int stroke, double fraction);

  std::function<QImage(double scale)> makeBackground_;
  // The board is drawn in device pixels, so that on a scaled stage the
  // strokes are drawn at the size they show at and the picture behind them
  // is the one the window draws with there.
  double scale_ = 0;
  QImage background_;
  QColor colour_;
  CharacterStrokes strokes_;
  std::vector<QPainterPath> outlines_;  // in the stroke data's box
  std::vector<QPolygonF> medians_;
  QTransform toBoard_;  // the data's box, y up, fitted into the board's pixels
  QImage layer_;        // where the growing stroke is cut to its outline
  // What stays while a stroke grows: the background, the faint character
  // and the finished strokes, of which it shows stillFinished_ (-1: none
  // made yet).
  QImage still_;
  int stillFinished_ = -1;
  int shown_ = -1;
};

// Strokes (CharacterStrokes) and StrokesShown (thousandths of strokes).
class StrokeBoardControl final : public Control {
 public:
  StrokeBoardControl(const ControlLayout& layout, QWidget* parent);
  QWidget* widget() const override { return board_; }
  void Raise(Event) override {}

 private:
  PropertyValue ReadOwn(int number) const override;
  bool WriteOwn(int number, const PropertyValue& value) override;

  StrokeBoard* board_;  // owned by its parent widget
};

}  // namespace shizi::ui
