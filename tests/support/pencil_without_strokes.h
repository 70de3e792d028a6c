// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grids on which the pencil does nothing, for the drawing's flow and
// for the screen that shows it: each tries every one.

namespace shizi::testing {

struct PencilWithoutStrokes {
  const char* name;
  const char* shown;  // the grid's character, UTF-8
  bool withData;      // false: the stroke file is missing or damaged
};

inline constexpr PencilWithoutStrokes kPencilWithoutStrokes[] = {
    {"empty grid", "", true},
    {"a character without stroke data", "龍", true},
    {"missing or damaged file", "三", false},
};

}  // namespace shizi::testing
