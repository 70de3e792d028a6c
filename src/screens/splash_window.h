// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash window: the title picture with a green bar that grows from the
// left and closes the window when it is full.
#include "platform/toolkit/layout.h"

namespace shizi {

inline constexpr std::string_view kSplashWindow = "启动画面";

ui::WindowLayout SplashWindowLayout();

// One tick of the splash timer: widen the bar by 5 pixels while it is
// narrower than 352, else close the window. From the starting width of 8
// that is 69 widenings and a close on the 70th tick.
void GrowSplashBar();

}  // namespace shizi
