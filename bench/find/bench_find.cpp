// SPDX-License-Identifier: GPL-3.0-or-later
// How quickly a listen-and-find round answers, with the real character
// data, sound bank and audio output (dummy driver) and the main window
// offscreen: from the click on 找一找 (the plank's readings looked up, the
// order drawn, the prompt started) to the prompt's first frame at the
// device, and from a click on a wrong character during a round to its
// first visual change (the handler done and the window repainted) and to
// the first frame of its reading at the device. Wall time, medians.
//
//   bench_find BANK SZ1_SYS
#include <stdlib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/find_round_wiring.h"
#include "app/output_player.h"
#include "flows/find_round.h"
#include "lesson/lesson.h"
#include "platform/audio/audio_probe.h"
#include "platform/store/record_store.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/toolkit_testing.h"
#include "readaloud/bank/sound_bank.h"
#include "readaloud/engine/read_aloud_engine.h"
#include "screens/main_window_layout.h"
#include "screens/main_window_screen.h"

#include "bench_figures.h"

namespace {

using namespace shizi;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;
using bench::Median;

constexpr int kTrials = 15;

std::optional<Clock::time_point> NextVoiceStart(std::uint64_t before) {
  const auto giveUp = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < giveUp) {
    const audio_probe::EngineVoiceStart start = audio_probe::LatestEngineVoiceStart();
    if (start.count > before) return start.at;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_find BANK SZ1_SYS\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path bank = fs::absolute(argv[1]);
  const fs::path data = fs::absolute(argv[2]);
  const audio_probe::DeviceFacts device = audio_probe::WaitForDevice();
  if (!device.open) {
    std::fprintf(stderr, "no audio device could be opened\n");
    return 1;
  }
  std::string pattern = (fs::temp_directory_path() / "shizi-bench-find-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const fs::path folder = pattern;
  fs::copy_file(data, folder / "sz1.sys");
  fs::current_path(folder);

  ui::InitToolkit();
  RecordStore store;
  ReadAloudEngine engine([&bank] { return LoadSoundBank(bank.string()); }, OutputRecordingPlayer(),
                         RealSleeper());
  MainWindowScreen screen;
  Lesson lesson(store, screen,
                {.startTextPl = [&engine](std::string_view text,
                                          int speed) { return engine.StartTextPl(text, speed); },
                 .stopPlayS = [&engine] { engine.StopPlayS(); },
                 .endTask = [&engine](SpeakingTask task) { engine.EndTask(task); }});
  FindRoundScreen findScreen;
  // The plank's order: the first character is asked for, the second is a
  // miss.
  FindRound round(findScreen,
                  ProgramFindRoundPorts(engine, lesson, [](std::size_t n) { return n - 1; }));
  MainWindowActions on;
  ui::OpenWindowForTest(MainWindowLayout(on));
  lesson.PrepareWorkingCopy();
  lesson.FillPage();
  // The bank is read by the first speaking task: read it before measuring.
  engine.StartTextPl(screen.PageCharacter(0), 100);
  std::this_thread::sleep_for(std::chrono::seconds(2));

  const auto clickSign = [&] {
    std::array<std::string, kPageSize> page;
    for (int k = 0; k < kPageSize; ++k) page[k] = screen.PageCharacter(k);
    round.ToggleOnSign(page);
  };
  std::vector<double> prompt, visual, reading;
  for (int trial = 0; trial < kTrials; ++trial) {
    std::uint64_t before = audio_probe::LatestEngineVoiceStart().count;
    Clock::time_point clicked = Clock::now();
    clickSign();
    if (const auto heard = NextVoiceStart(before)) prompt.push_back(Ms(*heard - clicked).count());
    ui::ProcessEventsForTest();
    // Clicks land at different points of the prompt and the device's cycle.
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + 37 * trial));

    before = audio_probe::LatestEngineVoiceStart().count;
    clicked = Clock::now();
    round.TakeCharacterClick(1);
    ui::ProcessEventsForTest();
    visual.push_back(Ms(Clock::now() - clicked).count());
    if (const auto heard = NextVoiceStart(before)) reading.push_back(Ms(*heard - clicked).count());
    round.Leave();
    engine.StopPlayS();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (prompt.size() != kTrials || reading.size() != kTrials) {
    std::fprintf(stderr, "some sounds never reached the device\n");
    return 1;
  }
  std::printf("listen-and-find round, wall ms, medians of %d (driver %s, %d-frame buffer)\n",
              kTrials, device.driver.c_str(), device.bufferFrames);
  std::printf("%-46s %8.2f  (target <= 400)\n", "click on 找一找 to the prompt at the device",
              Median(prompt));
  std::printf("%-46s %8.2f  (target <= 100)\n", "click on a character to its visual change",
              Median(visual));
  std::printf("%-46s %8.2f  (target <= 300)\n", "click on a character to its reading at the device",
              Median(reading));
  ui::CloseAllWindowsForTest();
  fs::current_path(folder.parent_path());
  fs::remove_all(folder);
  return 0;
}
