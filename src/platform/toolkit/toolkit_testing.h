// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What tests and benchmarks need of the window toolkit besides its
// contract: opening a window without a loop of its own, raising events as
// a user would, keeping the timers still, and tidying up. The program
// never links it. Interface thread only.
#include <chrono>
#include <functional>
#include <string_view>

#include "platform/toolkit/layout.h"

namespace shizi::ui {

// Creates the window and runs its Created handler, shows it, and returns at
// once without a loop of its own.
bool OpenWindowForTest(const WindowLayout& window);
// As the program's start-up window, shown as the display mode asks, and
// returns at once.
bool OpenStartupWindowForTest(const WindowLayout& window);
// The clock that times the classroom's holds; null: the real one.
void UseHoldClockForTest(std::function<std::chrono::steady_clock::time_point()> clock);
// Called with the bytes of every picture the toolkit decodes from now on;
// null: none.
void WatchPictureDecodesForTest(std::function<void(ByteBlock)> watcher);
// Runs the handler bound to `event` of the control as a user action would.
void RaiseEventForTest(std::string_view window, std::string_view control, Event event);
// Keeps every layout timer still, in the windows open now and in those made
// later, for the rest of the process: their periods are kept and read back,
// but ticks come only from RaiseEventForTest. A test that counts ticks by
// hand must not race the real clock.
void HoldTimersForTest();
// Lets the toolkit finish pending work (deferred destruction, repaints).
void ProcessEventsForTest();
bool WindowExistsForTest(std::string_view window);
// Destroys every window at once.
void CloseAllWindowsForTest();

}  // namespace shizi::ui
