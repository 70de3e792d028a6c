// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/hand_pointer.h"

#include <array>

#include "assets/assets.h"
#include "platform/toolkit/toolkit.h"

namespace shizi {

void ShowHandFrame(std::string_view window, std::span<const std::string_view> controls, int frame) {
  static constexpr std::array<std::string_view, 4> kFrames = {
      asset::kCursorFrame1, asset::kCursorFrame2, asset::kCursorFrame3, asset::kCursorFrame4};
  if (frame < 1 || frame > 4) return;
  const ByteBlock bytes = AssetBytes(kFrames[frame - 1]);
  for (std::string_view control : controls)
    ui::WriteProperty(window, control, ui::kMousePointer, bytes);
}

}  // namespace shizi
