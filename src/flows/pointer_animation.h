// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The animated hand: every tick of a window's hand timer steps a frame
// counter through 1 to 4 and shows the matching frame. The counter belongs
// to the program, not to the window, so it goes on where it stood when a
// window comes again.
#include <cstdint>

#include "flows/pointer_view.h"

namespace shizi {

void AnimatePointers(std::int32_t& frameCounter, PointerView& view);

}  // namespace shizi
