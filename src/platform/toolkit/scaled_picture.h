// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures drawn at their layout size on screens that show a layout pixel
// as one device pixel or as several. Above a scale of 1.25 a picture is
// drawn from the artwork drawn at twice the size, so that it stays sharp;
// below, exactly as the layout's own picture. Only the size in use is kept
// decoded: the windowed program never decodes the double-size artwork, and
// a scaled screen lets the single-size pictures go. Interface thread only.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>

#include "platform/byte_block.h"

namespace shizi::ui {

// Device pixels per layout pixel where PAINTER draws now: the stage's
// scale, which is in its transform, times the device pixel ratio of the
// screen it paints for.
double DrawingScale(const QPainter& painter);

// Whether a picture drawn at SCALE wants the double-size artwork.
bool WantsDoubleSize(double scale);

// The double-size artwork of SINGLE through the look-up the program gave
// (toolkit.h, UseDoubleSizeArt); empty when there is none.
ByteBlock DoubleSizeArt(ByteBlock single);

class ScaledPicture {
 public:
  ScaledPicture() = default;
  // Decodes the single size at once, as the windows always have.
  explicit ScaledPicture(ByteBlock single);

  // Null when the layout's bytes are no picture.
  bool isNull() const { return size_.isEmpty(); }
  // In layout pixels.
  QSize size() const { return size_; }
  // The picture at its layout size, decoded again if it was let go.
  const QImage& Single();

  // Draws the picture with its top-left corner at AT, at its layout size.
  void Draw(QPainter& painter, QPoint at);

 private:
  ByteBlock single_;
  ByteBlock double_;
  bool doubleLookedUp_ = false;
  QSize size_;
  QImage singleImage_;
  QImage doubleImage_;
};

}  // namespace shizi::ui
