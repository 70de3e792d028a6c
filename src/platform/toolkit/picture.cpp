// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/picture.h"

#include <QByteArray>

namespace shizi::ui {

QImage DecodePicture(ByteBlock bytes) {
  if (bytes.empty()) return {};
  // The bytes outlive the call; fromRawData avoids copying them.
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data),
                                                  static_cast<qsizetype>(bytes.size));
  QImage image = QImage::fromData(data);
  if (image.isNull()) return {};
  return image.convertToFormat(QImage::Format_ARGB32);
}

QImage FlattenOnWhite(const QImage& picture) {
  QImage flat(picture.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, picture);
  return flat;
}

void DrawPlaceholder(QPainter& painter, const QRect& area) {
  if (area.width() <= 0 || area.height() <= 0) return;
  painter.save();
  painter.setPen(QColor(150, 160, 175));
  painter.setBrush(QColor(214, 224, 236));
  painter.drawRect(area.adjusted(0, 0, -1, -1));
  painter.restore();
}

QColor PlaceholderBackground() { return {236, 228, 204}; }

}  // namespace shizi::ui
