// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/pointer.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/toolkit/cursor_file.h"
#include "platform/toolkit/picture.h"
#include "platform/toolkit/scaled_picture.h"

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

double& Scale() {
  static double scale = 1;
  return scale;
}

QImage PictureOf(const CursorImage& image) {
  QImage picture(image.width, image.height, QImage::Format_ARGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
    for (int x = 0; x < image.width; ++x) line[x] = image.pixels[y * image.width + x];
  }
  return picture;
}

int Scaled(int pixels, double factor) { return static_cast<int>(std::lround(pixels * factor)); }

// The file's pointer made SCALE times as large, from its double-size frame
// where there is one and the scale wants it. The window system shows a
// pointer's pixels as they are, whatever the screen's pixel ratio.
QCursor ScaledPointer(ByteBlock file, const CursorImage& single, double scale) {
  CursorImage source = single;
  double factor = scale;
  if (WantsDoubleSize(scale)) {
    if (std::optional<CursorImage> twice = DecodeFirstCursorImage(DoubleSizeArt(file))) {
      source = std::move(*twice);
      factor = scale * single.width / source.width;
    }
  }
  const QSize size(std::max(1, Scaled(single.width, scale)),
                   std::max(1, Scaled(single.height, scale)));
  const QImage picture =
      PictureOf(source).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return QCursor(QPixmap::fromImage(picture), Scaled(source.hotspotX, factor),
                 Scaled(source.hotspotY, factor));
}

}  // namespace

void SetPointerScale(double scale) {
  if (scale <= 0 || scale == Scale()) return;
  Scale() = scale;
  Cache().clear();
}

double PointerScale() { return Scale(); }

std::optional<QCursor> PointerFromCursorFile(ByteBlock file) {
  if (file.empty()) return std::nullopt;
  // Looked up without a copy, many times a second; stored as a copy.
  const QByteArray view = ByteView(file);
  auto found = Cache().constFind(view);
  if (found != Cache().constEnd()) return *found;

  std::optional<CursorImage> image = DecodeFirstCursorImage(file);
  if (!image) return std::nullopt;
  // At the layout's own scale exactly the file's pixels.
  const QCursor cursor = Scale() == 1 ? QCursor(QPixmap::fromImage(PictureOf(*image)),
                                                image->hotspotX, image->hotspotY)
                                      : ScaledPointer(file, *image, Scale());
  if (Cache().size() >= kMostCachedPointers) Cache().clear();
  Cache().insert(QByteArray(view.constData(), view.size()), cursor);
  return cursor;
}

}  // namespace shizi::ui
