// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The strokes of one character as the stroke-order drawing takes them: each
// stroke's closed outline and the line along its middle, in writing order,
// in a 1024 by 1024 box whose y axis points up, with the top at y = 900.
#include <cstdint>
#include <vector>

namespace shizi {

struct StrokePoint {
  int x = 0, y = 0;
  bool operator==(const StrokePoint&) const = default;
};

// Move and Line take one point, Quad two (control, end), Cubic three
// (control, control, end), Close none.
enum class OutlineVerb : std::uint8_t { Move, Line, Quad, Cubic, Close };

inline constexpr int PointsOf(OutlineVerb verb) {
  switch (verb) {
    case OutlineVerb::Move:
    case OutlineVerb::Line:
      return 1;
    case OutlineVerb::Quad:
      return 2;
    case OutlineVerb::Cubic:
      return 3;
    case OutlineVerb::Close:
      return 0;
  }
  return 0;
}

struct StrokeShape {
  std::vector<OutlineVerb> verbs;   // one Move first, one Close last
  std::vector<StrokePoint> points;  // as many as the verbs take, in order
  std::vector<StrokePoint> median;  // at least one point, from the stroke's start
  bool operator==(const StrokeShape&) const = default;
};

using CharacterStrokes = std::vector<StrokeShape>;

}  // namespace shizi
