// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The information window: an introduction page with a scrolling text and an
// about page with a picture, on a card with a painted close sign.
#include <cstdint>

#include "platform/toolkit/layout.h"

namespace shizi {

inline constexpr std::string_view kInformationWindow = "信息窗口";

// `frameCounter` is the information window's pointer-animation counter: it
// belongs to the program, so it keeps its value while the window is closed.
ui::WindowLayout InformationWindowLayout(std::int32_t& frameCounter);

// The help label: shows the window modally and returns once it is closed.
void OpenInformationWindow(std::int32_t& frameCounter);

}  // namespace shizi
