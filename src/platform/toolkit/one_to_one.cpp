// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/one_to_one.h"

#include <QPaintDevice>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <algorithm>

namespace shizi::ui {
namespace {

// Qt shares the rows of one drawing among the threads of its pool once they
// are many (qdrawhelper's parallel fills): the 106 rows repainted under a
// frame of the bird at 1.8 were; bands of 64 are not.
constexpr int kBandRows = 64;

}  // namespace

QSize OneToOneSize(const QPainter& painter, const QRectF& area) {
  const QPaintDevice* device = painter.device();
  if (!device || device->devicePixelRatio() != 1.0) return {};
  const QTransform toDevice = painter.deviceTransform();
  if (toDevice.type() > QTransform::TxScale) return {};
  return toDevice.mapRect(area).size().toSize();
}

bool DrawOneToOne(QPainter& painter, const QRectF& area, const QImage& image) {
  if (image.isNull() || image.size() != OneToOneSize(painter, area)) return false;
  // On a scaled stage the widget may lie between pixels: the picture goes
  // to the pixel nearest, and nothing resamples it.
  const QPoint at = painter.deviceTransform().map(area.topLeft()).toPoint();
  painter.save();
  // Device pixels from here on: the painter's own transform undone, and
  // what its device adds (a stage's scale, where the widget lies on it).
  painter.resetTransform();
  painter.setWorldTransform(painter.deviceTransform().inverted());
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // The bands outside what is being painted cost the painter a look at its
  // clip each.
  for (int top = 0; top < image.height(); top += kBandRows) {
    const QRect band(0, top, image.width(), std::min(kBandRows, image.height() - top));
    painter.drawImage(at + band.topLeft(), image, band);
  }
  painter.restore();
  return true;
}

}  // namespace shizi::ui
