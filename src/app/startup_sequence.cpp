// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup_sequence.h"

#include "assets/assets.h"
#include "platform/fatal/fatal.h"
#include "platform/toolkit/toolkit.h"
#include "screens/main_window_names.h"
#include "screens/splash_window.h"

namespace shizi {

void RunStartupSequence(Lesson& lesson, const PlayEmbeddedSound& playEmbeddedSound) {
  constexpr int kPointerTickMs = 100;
  ui::LoadWindow(SplashWindowLayout());
  // The hand starts to move only once the splash window has gone.
  ui::WriteProperty(main_window::kWindow, main_window::kTimer, ui::kPeriod, kPointerTickMs);
  playEmbeddedSound(AssetBytes(asset::kStartupSound));
  lesson.PrepareWorkingCopy();
  lesson.FillPage();
}

void RunMainWindow(const MainWindowActions& actions) {
  if (!ui::RunEventLoop(MainWindowLayout(actions)))
    RaiseFatal(0, fatal_message::kMainWindowNotLoaded);
}

}  // namespace shizi
