// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the committed text form of the stroke data, data/strokes/strokes.txt:
// "#" lines are the notice; every other line is one stroke, four fields
// separated by tabs: the character, its stroke number (1, 2, ... in writing
// order), the outline as an SVG path of absolute M, L, Q, C and Z commands
// with integer coordinates, and the median as "x,y" points separated by
// spaces.
#include <string>
#include <string_view>
#include <variant>

#include "strokes/stroke_file.h"

namespace shizi {

struct StrokeTextError {
  int line = 0;  // 1-based
  std::string what;
};

std::variant<StrokeLibrary, StrokeTextError> ParseStrokeText(std::string_view text);

}  // namespace shizi
