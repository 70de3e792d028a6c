// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/pointer.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPixmap>

#include "platform/toolkit/cursor_file.h"

namespace shizi::ui {
namespace {

// The pointer animation writes the same few files many times a second; a
// pointer built once per distinct file keeps the window system from making
// a new native cursor on every write. Keyed by content, not address, so a
// block that is freed and replaced can never show a stale pointer.
constexpr qsizetype kMostCachedPointers = 32;

QHash<QByteArray, QCursor>& Cache() {
  static QHash<QByteArray, QCursor> cache;
  return cache;
}

}  // namespace

std::optional<QCursor> PointerFromCursorFile(ByteBlock file) {
  if (file.empty()) return std::nullopt;
  // Looked up without a copy, many times a second; stored as a copy.
  const QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data),
                                                  static_cast<qsizetype>(file.size));
  auto found = Cache().constFind(view);
  if (found != Cache().constEnd()) return *found;

  std::optional<CursorImage> image = DecodeFirstCursorImage(file);
  if (!image) return std::nullopt;
  QImage picture(image->width, image->height, QImage::Format_ARGB32);
  for (int y = 0; y < image->height; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
    for (int x = 0; x < image->width; ++x) line[x] = image->pixels[y * image->width + x];
  }
  QCursor cursor(QPixmap::fromImage(picture), image->hotspotX, image->hotspotY);
  if (Cache().size() >= kMostCachedPointers) Cache().clear();
  Cache().insert(QByteArray(view.constData(), view.size()), cursor);
  return cursor;
}

}  // namespace shizi::ui
