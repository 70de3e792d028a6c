// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash window's bar grows from the left and closes the window when it
// is full.
#include "flows/splash_view.h"

namespace shizi {

// One tick of the splash timer: widen the bar by 5 pixels while it is
// narrower than 352, else close the window. From the starting width of 8
// that is 69 widenings and a close on the 70th tick.
void GrowSplashBar(SplashView& splash);

}  // namespace shizi
