// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: an 800 by 600 picture with the help and exit signs, the
// writing grid for the large character, the plank with five characters and
// the page signs, and the controls that lie over them.
#include <array>

#include "platform/toolkit/layout.h"

namespace shizi {

// What the main window's events do; the program binds them to the lesson
// flow, the start-up sequence and the pointer animation.
struct MainWindowActions {
  ui::Handler created;
  ui::Handler timerTick;
  ui::Handler nextPage;
  ui::Handler previousPage;
  std::array<ui::Handler, 5> characterLabel;
  ui::Handler displayLabel;
  ui::Handler exit;
  ui::Handler help;
  ui::Handler play;        // the round play button
  ui::Handler stop;        // the round stop button
  ui::Handler save;        // the save button
  ui::Handler openSaved;   // the open-saved button
  ui::Handler pencil;      // draw the shown character stroke by stroke
  ui::Handler strokeTick;  // the next frame of that drawing
  ui::Handler findSign;    // start or end a listen-and-find round
  ui::Handler findTick;    // the next frame of that round
};

ui::WindowLayout MainWindowLayout(const MainWindowActions& actions);

}  // namespace shizi
