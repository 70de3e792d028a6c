// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/scaled_picture.h"

#include <QPaintDevice>
#include <QRectF>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/toolkit/picture.h"
#include "platform/toolkit/toolkit.h"

namespace shizi::ui {
namespace {

// At 1.25 an enlarged picture still looks whole; above it the double size,
// shrunk to fit, looks better than the single one enlarged.
constexpr double kDoubleSizeAbove = 1.25;

// A static inside the function is built on first use, so start-up order across source files does
// not matter. It is empty until UseDoubleSizeArt fills it.
std::function<ByteBlock(ByteBlock)>& DoubleSizeLookUp() {
  static std::function<ByteBlock(ByteBlock)> lookUp;
  return lookUp;
}

}  // namespace

void UseDoubleSizeArt(std::function<ByteBlock(ByteBlock)> lookUp) {
  DoubleSizeLookUp() = std::move(lookUp);
}

ByteBlock DoubleSizeArt(ByteBlock single) {
  if (single.empty() || !DoubleSizeLookUp()) return {};
  return DoubleSizeLookUp()(single);
}

double DrawingScale(const QPainter& painter) {
  const QTransform transform = painter.deviceTransform();
  // The length of the transformed x axis, which a rotation does not change: scale 1.5 turned by 90
  // degrees has m11 = 0 and m12 = 1.5, still 1.5.
  const double stage = std::hypot(transform.m11(), transform.m12());
  const QPaintDevice* device = painter.device();
  return stage * (device ? device->devicePixelRatio() : 1.0);
}

bool WantsDoubleSize(double scale) { return scale > kDoubleSizeAbove; }

ScaledPicture::ScaledPicture(ByteBlock single)
    : single_(std::move(single)), singleImage_(DecodePicture(single_)) {
  // isNull() goes by this size, not by the image, which Draw may let go.
  size_ = singleImage_.size();
}

const QImage& ScaledPicture::Single() {
  if (singleImage_.isNull() && !isNull()) singleImage_ = DecodePicture(single_);
  return singleImage_;
}

void ScaledPicture::Draw(QPainter& painter, QPoint at) {
  if (isNull()) return;
  if (WantsDoubleSize(DrawingScale(painter))) {
    // Asked once per picture and an empty answer is kept too, so the look-up must be set before
    // the first scaled drawing.
    if (!doubleLookedUp_) {
      double_ = DoubleSizeArt(single_);
      doubleLookedUp_ = true;
    }
    if (doubleImage_.isNull()) doubleImage_ = DecodePicture(double_);
    if (!doubleImage_.isNull()) {
      // Single() decodes it again from single_ when next needed.
      singleImage_ = QImage();
      painter.save();
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(QRectF(at, size_), doubleImage_);
      painter.restore();
      return;
    }
  }
  // Also reached at a large scale when no double size decodes; the painter then enlarges the
  // single picture.
  doubleImage_ = QImage();
  painter.drawImage(at, Single());
}

}  // namespace shizi::ui
