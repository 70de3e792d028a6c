// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/pointer_animation.h"

#include <array>

#include "assets/assets.h"
#include "platform/toolkit/toolkit.h"

namespace shizi {

void AnimatePointers(std::int32_t& frameCounter, std::string_view window,
                     std::span<const std::string_view> controls) {
  static constexpr std::array<std::string_view, 4> kFrames = {
      asset::kCursorFrame1, asset::kCursorFrame2, asset::kCursorFrame3, asset::kCursorFrame4};
  frameCounter += 1;
  if (frameCounter > 4) frameCounter = 1;
  const ByteBlock frame = AssetBytes(kFrames[frameCounter - 1]);
  for (std::string_view control : controls)
    ui::WriteProperty(window, control, ui::kMousePointer, frame);
}

}  // namespace shizi
