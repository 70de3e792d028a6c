// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What runs while the main window is being created, before it is first
// shown: splash, the hand's timer, start-up sound, working copy, first page.
#include <functional>

#include "lesson/lesson.h"
#include "platform/byte_block.h"
#include "screens/main_window_layout.h"
#include "screens/main_window_screen.h"

namespace shizi {

using PlayEmbeddedSound = std::function<void(ByteBlock wav)>;

// No step looks at an earlier step's outcome. The working copy says at
// once when it cannot be made from readable data; character data that
// cannot be read shows when the first page is filled.
void RunStartupSequence(Lesson& lesson, MainWindowHand& hand,
                        const PlayEmbeddedSound& playEmbeddedSound);

// Loads the main window as the start-up window and runs the event loop
// until no window is left. A main window that cannot be loaded ends the
// program with the fatal error box.
void RunMainWindow(const MainWindowActions& actions);

}  // namespace shizi
