// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mouse pointers from .CUR bytes. Interface thread only.
#include <QCursor>
#include <optional>

#include "platform/byte_block.h"

namespace shizi::ui {

// The pointer of the file's first image with its hotspot, at the pointer
// scale; nothing when the bytes are not a cursor file this toolkit reads.
std::optional<QCursor> PointerFromCursorFile(ByteBlock file);

// Device pixels per pixel of a cursor file: the stage's scale times the
// screen's device pixel ratio, so that the pointer grows with the scene.
// 1 until set; above 1.25 the pointers come from the double-size frames.
void SetPointerScale(double scale);
double PointerScale();

}  // namespace shizi::ui
