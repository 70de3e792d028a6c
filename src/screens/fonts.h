// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The font faces the layouts name; the toolkit substitutes where the system
// lacks them.
#include "platform/toolkit/layout.h"

namespace shizi::fonts {

inline ui::Font Song(int pixelHeight) { return {.face = "宋体", .pixelHeight = pixelHeight}; }
inline ui::Font SignBold(int pixelHeight) {
  return {.face = "fat ass filled", .pixelHeight = pixelHeight, .bold = true};
}

}  // namespace shizi::fonts
