// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a stroke library in the form of the stroke order file
// (strokes/stroke_file_format.h).
#include <cstdint>
#include <vector>

#include "strokes/stroke_file.h"

namespace shizi {

// Writes what it is given; whether the reader takes it back is checked by
// reading the bytes again.
std::vector<std::uint8_t> WriteStrokeFile(const StrokeLibrary& library);

}  // namespace shizi
