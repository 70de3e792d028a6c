// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window toolkit contract. Everything runs on the one interface thread.
// Windows are built from layout tables (layout.h) and addressed by their
// layout names; controls by theirs. Nothing above src/platform sees the GUI
// library behind it. What tests need besides is in toolkit_testing.h.
#include <functional>
#include <string>
#include <string_view>

#include "platform/toolkit/control_properties.h"
#include "platform/toolkit/layout.h"

namespace shizi::ui {

// Sets up the toolkit; call once on the interface thread before anything else.
void InitToolkit();

// How the start-up window shows. Window: the layout's own size, frameless
// and centred. FullScreen: its scene scaled to fill the screen the window is
// on, the picture continued beside it; F11 switches between the two.
// Classroom: full screen that a child cannot leave: the controls whose
// layout asks for a hold, and Escape, act only when held for two seconds,
// every other key and the window manager's close request do nothing.
enum class DisplayMode { Window, FullScreen, Classroom };

// Call before RunEventLoop; Window when never called.
void UseDisplayMode(DisplayMode mode);

// Where the pictures and pointers drawn at twice the size are: given the
// bytes a layout or a property write hands the toolkit, the same artwork
// drawn at twice the width and height, or an empty block when there is
// none. Asked only where a screen shows the windows at more than 1.25
// device pixels to a layout pixel; without it pictures are enlarged there.
void UseDoubleSizeArt(std::function<ByteBlock(ByteBlock)> lookUp);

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

// Runs `step` on the interface thread when its turn comes, in the order
// posted; returns at once. The one call of the toolkit any thread may make,
// for news from other threads (a speaking task that is over). Before
// InitToolkit the step is dropped.
void PostToInterfaceThread(std::function<void()> step);

// Switches the standard controls of every window, now and later, to the
// themed look in colour scheme 1, 2 or 3 (3: silver).
void UseThemedLook(int scheme);

}  // namespace shizi::ui
