// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of the layouts (JPEG, GIF) as Qt images, and the plain
// placeholders drawn where a layout has no artwork yet.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <functional>

#include "platform/byte_block.h"

namespace shizi::ui {

// The bytes seen as a QByteArray without copying them: the bytes must
// outlive it and every copy of it.
QByteArray ByteView(ByteBlock bytes);

// Called with the bytes of every picture decoded from now on; null: none.
void WatchDecodes(std::function<void(ByteBlock)> watcher);

// The first frame of the picture; a null image when the bytes are empty or
// not a picture Qt can read.
QImage DecodePicture(ByteBlock bytes);

// The first frame scaled to SIZE while it is read, in the format it reads
// in; a null image as above.
QImage DecodePicture(ByteBlock bytes, QSize size);

// The picture's own size, read from its header alone; empty when the bytes
// are no picture.
QSize PictureSize(ByteBlock bytes);

// The same picture with see-through pixels laid over white: how a plain
// drawing of it looks, which is what the white-see-through rule reads.
QImage FlattenOnWhite(const QImage& picture);

// A soft flat area with a thin border, standing in for missing artwork.
void DrawPlaceholder(QPainter& painter, const QRect& area);
// The flat colour standing in for a missing window background.
QColor PlaceholderBackground();

}  // namespace shizi::ui
