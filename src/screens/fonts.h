// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The font faces the layouts name; the toolkit substitutes where the system
// lacks them.
#include "platform/toolkit/layout.h"

namespace shizi::fonts {

inline ui::Font Song(int pixelHeight) { return {"宋体", pixelHeight, false, ui::Charset::Chinese}; }
inline ui::Font SignBold(int pixelHeight) {
  return {"fat ass filled", pixelHeight, true, ui::Charset::Western};
}

}  // namespace shizi::fonts
