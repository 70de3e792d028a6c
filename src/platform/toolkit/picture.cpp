// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/picture.h"

#include <QBuffer>
#include <QImageReader>
#include <utility>

namespace shizi::ui {
namespace {

std::function<void(ByteBlock)>& DecodeWatcher() {
  static std::function<void(ByteBlock)> watcher;
  return watcher;
}

void Decoding(ByteBlock bytes) {
  if (DecodeWatcher()) DecodeWatcher()(bytes);
}

}  // namespace

void WatchDecodes(std::function<void(ByteBlock)> watcher) { DecodeWatcher() = std::move(watcher); }

QByteArray ByteView(ByteBlock bytes) {
  return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data),
                                 static_cast<qsizetype>(bytes.size));
}

QImage DecodePicture(ByteBlock bytes) {
  if (bytes.empty()) return {};
  Decoding(bytes);
  QImage image = QImage::fromData(ByteView(bytes));
  if (image.isNull()) return {};
  return image.convertToFormat(QImage::Format_ARGB32);
}

QImage DecodePicture(ByteBlock bytes, QSize size) {
  if (bytes.empty() || size.isEmpty()) return {};
  Decoding(bytes);
  QByteArray data = ByteView(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setScaledSize(size);
  QImage image = reader.read();
  if (image.isNull()) return {};
  if (image.size() != size)
    image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

QSize PictureSize(ByteBlock bytes) {
  if (bytes.empty()) return {};
  QByteArray data = ByteView(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  const QSize size = QImageReader(&buffer).size();
  return size.isValid() ? size : QSize();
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
