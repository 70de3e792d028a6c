// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/toolkit_testing.h"

#include <QApplication>
#include <QCoreApplication>
#include <utility>

#include "platform/toolkit/display_mode.h"
#include "platform/toolkit/layout_window.h"
#include "platform/toolkit/picture.h"
#include "platform/toolkit/scene_stage.h"
#include "platform/toolkit/timer_control.h"
#include "platform/toolkit/window_registry.h"

namespace shizi::ui {

bool OpenWindowForTest(const WindowLayout& layout) {
  LayoutWindow* made = MakeLayoutWindow(layout, WindowRole::Test);
  if (!made) return false;
  made->show();
  return true;
}

bool OpenStartupWindowForTest(const WindowLayout& layout) {
  LayoutWindow* made = MakeLayoutWindow(layout, WindowRole::Startup);
  if (!made) return false;
  ShowStartupWindow(made);
  return true;
}

void UseHoldClockForTest(std::function<std::chrono::steady_clock::time_point()> clock) {
  SetHoldClock(std::move(clock));
}

void WatchPictureDecodesForTest(std::function<void(ByteBlock)> watcher) {
  WatchDecodes(std::move(watcher));
}

void RaiseEventForTest(std::string_view window, std::string_view control, Event event) {
  if (LayoutWindow* found = window_registry::Find(window)) found->Dispatch(control, event);
}

void HoldTimersForTest() {
  TimerControl::SetKeepStill([] { return true; });
  // Asked to start again, they stop.
  for (LayoutWindow* window : window_registry::All()) window->StartLayoutTimers();
}

void ProcessEventsForTest() {
  // Deferred destruction may post further work (repaints, a second
  // destruction request), so a few rounds.
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

bool WindowExistsForTest(std::string_view window) {
  return window_registry::Find(window) != nullptr;
}

void CloseAllWindowsForTest() {
  for (LayoutWindow* window : window_registry::All()) delete window;
}

}  // namespace shizi::ui
