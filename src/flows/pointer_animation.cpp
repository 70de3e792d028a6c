// SPDX-License-Identifier: GPL-3.0-or-later
#include "flows/pointer_animation.h"

namespace shizi {

void AnimatePointers(std::int32_t& frameCounter, PointerView& view) {
  frameCounter += 1;
  if (frameCounter > 4) frameCounter = 1;
  view.ShowHandFrame(frameCounter);
}

}  // namespace shizi
