// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's display mode as the toolkit's parts ask it, and the clock
// that times the classroom's holds. Interface thread only.
#include <functional>

#include "platform/toolkit/hold_gate.h"
#include "platform/toolkit/toolkit.h"

namespace shizi::ui {

DisplayMode CurrentDisplayMode();
// What the start-up window is to show once it shows; F11 before then
// changes only this.
void SetDisplayMode(DisplayMode mode);
inline bool InClassroom() { return CurrentDisplayMode() == DisplayMode::Classroom; }

// How long a classroom hold must last.
inline constexpr HoldGate::Clock::duration kClassroomHold = std::chrono::seconds(2);
HoldGate::Clock::time_point HoldNow();
// Tests bring their own clock; null: the steady clock again.
void SetHoldClock(std::function<HoldGate::Clock::time_point()> clock);

}  // namespace shizi::ui
