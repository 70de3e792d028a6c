// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mouse pointers from .CUR bytes. Interface thread only.
#include <QCursor>
#include <optional>

#include "platform/byte_block.h"

namespace shizi::ui {

// The pointer of the file's first image with its hotspot; nothing when the
// bytes are not a cursor file this toolkit reads.
std::optional<QCursor> PointerFromCursorFile(ByteBlock file);

}  // namespace shizi::ui
