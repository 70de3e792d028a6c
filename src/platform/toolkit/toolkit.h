// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window toolkit contract. Everything runs on the one interface thread.
// Windows are built from layout tables (layout.h) and addressed by their
// layout names; controls by theirs. Nothing above src/platform sees the GUI
// library behind it.
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/byte_block.h"
#include "platform/toolkit/layout.h"
#include "platform/toolkit/window_properties.h"

namespace shizi::ui {

// Sets up the toolkit; call once on the interface thread before anything else.
void InitToolkit();

// Loads `startup` as LoadWindow does, but not modal and with a taskbar
// button, and dispatches events until no window of the program is left.
// Returns false, at once, when the window could not be made.
bool RunEventLoop(const WindowLayout& startup);

// Always modal: creates the window and its controls, runs its Created
// handler, shows it without a taskbar button with every other window
// disabled, and dispatches events in a nested loop until it is destroyed;
// then the others' enabled states are restored. Returns false only when the
// window could not be made.
bool LoadWindow(const WindowLayout& window);

// Destroys the window once the running handler has returned.
void UnloadWindow(std::string_view window);

// Reading a property a control lacks, or of a control or window that does
// not exist, gives monostate; writing one returns false and changes nothing.
PropertyValue ReadProperty(std::string_view window, std::string_view control, int number);
bool WriteProperty(std::string_view window, std::string_view control, int number,
                   const PropertyValue& value);

// The toolkit's windows as WindowProperties, for the lesson.
WindowProperties& ToolkitWindows();

// The fatal error box: titled "错误", error icon, one OK button; returns
// when it is closed.
void ShowFatalBox(const std::string& utf8Text);

// A step that failed while the program goes on: a box titled "提示", warning
// icon, one OK button, over the active window; returns when it is closed.
void ShowNoticeBox(const std::string& utf8Text);

// Whenever `requestSocket` becomes readable, calls `takeRequests` and
// brings the program's windows to the front when it says that one was
// asked for. -1: never.
void RaiseWindowsOnRequest(int requestSocket, std::function<bool()> takeRequests);

// Switches the standard controls of every window, now and later, to the
// themed look in colour scheme 1, 2 or 3 (3: silver).
void UseThemedLook(int scheme);

// --- For tests -------------------------------------------------------------

// Creates the window and runs its Created handler, shows it, and returns at
// once without a loop of its own.
bool OpenWindowForTest(const WindowLayout& window);
// Runs the handler bound to `event` of the control as a user action would.
enum class Event { Created, Periodic, LeftButtonDown, Clicked };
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
