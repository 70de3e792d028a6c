// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash window: the title picture with a green bar that grows from the
// left and closes the window when it is full.
#include "flows/splash_view.h"
#include "platform/toolkit/layout.h"

namespace shizi {

inline constexpr std::string_view kSplashWindow = "启动画面";

// `barTick` runs at every tick of the bar's timer.
ui::WindowLayout SplashWindowLayout(ui::Handler barTick);

// Shows the splash window modally; returns once it has closed.
void ShowSplashWindow(ui::Handler barTick);

// The splash window as its bar's growth sees it.
SplashView& SplashWindowView();

}  // namespace shizi
