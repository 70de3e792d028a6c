// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup_sequence.h"

#include "assets/assets.h"
#include "flows/splash_progress.h"
#include "platform/fatal/fatal.h"
#include "platform/toolkit/toolkit.h"
#include "screens/splash_window.h"

namespace shizi {

void RunStartupSequence(Lesson& lesson, MainWindowHand& hand,
                        const PlayEmbeddedSound& playEmbeddedSound) {
  ShowSplashWindow([] { GrowSplashBar(SplashWindowView()); });
  // The hand starts to move only once the splash window has gone.
  hand.Start();
  playEmbeddedSound(AssetBytes(asset::kStartupSound));
  lesson.PrepareWorkingCopy();
  lesson.FillPage();
}

void RunMainWindow(const MainWindowActions& actions) {
  if (!ui::RunEventLoop(MainWindowLayout(actions)))
    RaiseFatal(0, fatal_message::kMainWindowNotLoaded);
}

}  // namespace shizi
