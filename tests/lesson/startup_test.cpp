// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up sequence in its order: splash, pointer timer, sound,
// working copy, first page. The splash window runs on its real 20 ms timer
// here (about 1.4 s), since the sequence waits in its modal loop.
#include <filesystem>

#include "app/startup_sequence.h"
#include "assets/assets.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/toolkit_testing.h"
#include "screens/main_window_names.h"
#include "screens/splash_window.h"
#include "tests/lesson/lesson_fixture.h"

namespace shizi::testing {
namespace {

TEST_F(LessonTest, StartupRunsSplashTimerSoundWorkingCopyAndFirstPageInThatOrder) {
  MakeStoreFile("sz1.sys", PageStoreFields(), {CharacterRow("山"), CharacterRow("水")});
  struct AtSound {
    bool called = false;
    bool splashGone = false;
    ui::PropertyValue timerPeriod;
    bool workingCopyMade = true;
    ByteBlock sound;
  } at;
  ASSERT_EQ(ui::ReadProperty(main_window::kWindow, main_window::kTimer, ui::kPeriod),
            ui::PropertyValue(0));

  MainWindowHand hand;
  RunStartupSequence(lesson_, hand, [&](ByteBlock wav) {
    at.called = true;
    at.splashGone = !ui::WindowExistsForTest(kSplashWindow);
    at.timerPeriod = ui::ReadProperty(main_window::kWindow, main_window::kTimer, ui::kPeriod);
    at.workingCopyMade = std::filesystem::exists("sz2.sys");
    at.sound = wav;
  });

  ASSERT_TRUE(at.called);
  EXPECT_TRUE(at.splashGone);
  EXPECT_EQ(at.timerPeriod, ui::PropertyValue(100));
  EXPECT_FALSE(at.workingCopyMade) << "the sound starts before the working copy is made";
  EXPECT_EQ(at.sound, AssetBytes(asset::kStartupSound));
  EXPECT_TRUE(std::filesystem::exists("sz2.sys"));
  EXPECT_EQ(PageLabels(), (std::array<std::string, 5>{"山", "水", "", "", ""}));
}

}  // namespace
}  // namespace shizi::testing
