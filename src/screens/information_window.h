// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The information window: an introduction page with a scrolling text and an
// about page with a picture, on a card with a painted close sign.
#include "flows/pointer_view.h"
#include "platform/toolkit/layout.h"

namespace shizi {

inline constexpr std::string_view kInformationWindow = "信息窗口";

// `handTick` runs at every tick of the window's hand timer.
ui::WindowLayout InformationWindowLayout(ui::Handler handTick);

// The help label: shows the window modally and returns once it is closed.
void OpenInformationWindow(ui::Handler handTick);

// The information window's animated controls.
PointerView& InformationWindowHand();

}  // namespace shizi
