// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/display_mode.h"

#include <utility>

#include "platform/toolkit/classroom_keys.h"

namespace shizi::ui {
namespace {

DisplayMode mode = DisplayMode::Window;
std::function<HoldGate::Clock::time_point()> holdClock;

}  // namespace

DisplayMode CurrentDisplayMode() { return mode; }

void SetDisplayMode(DisplayMode newMode) { mode = newMode; }

void UseDisplayMode(DisplayMode newMode) {
  SetDisplayMode(newMode);
  if (newMode == DisplayMode::Classroom) KeepKeysForClassroom();
}

HoldGate::Clock::time_point HoldNow() { return holdClock ? holdClock() : HoldGate::Clock::now(); }

void SetHoldClock(std::function<HoldGate::Clock::time_point()> clock) {
  holdClock = std::move(clock);
}

}  // namespace shizi::ui
