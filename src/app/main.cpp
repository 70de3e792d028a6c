// SPDX-License-Identifier: GPL-3.0-or-later
// Shizi: five characters on a plank; a click shows one large, reads it
// aloud, and shows its pinyin and four example words.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "app/startup_sequence.h"
#include "lesson/lesson.h"
#include "platform/audio/audio_output.h"
#include "platform/fatal/fatal.h"
#include "platform/instance/folder_instance.h"
#include "platform/store/record_store.h"
#include "platform/toolkit/toolkit.h"
#include "platform/userfolder/user_folder_start.h"
#include "readaloud/bank/sound_bank.h"
#include "readaloud/engine/read_aloud_engine.h"
#include "screens/information_window.h"
#include "screens/main_window_layout.h"
#include "screens/main_window_names.h"
#include "screens/pointer_animation.h"
#include "screens/stroke_order.h"
#include "strokes/stroke_file.h"

int main(int argc, char** argv) {
  using namespace shizi;
  // Started with no argument, the program works in the current folder. The
  // launcher on the PATH passes the user's own folder and the shipped data.
  const char* shipped = nullptr;
  if (argc == 3 && std::string_view(argv[1]) == kUserFolderOption) {
    shipped = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: shizi [%s SHIPPED_SZ1_SYS]\n", kUserFolderOption);
    return 2;
  }
  // The box's text goes to the error stream too, where a log keeps it.
  // Once the box is closed RaiseFatal ends the process at once: no exit
  // step, the working copy stays.
  SetFatalHandler([](int code, const std::string& message) {
    const std::string text = FatalBoxText(code, message);
    std::fprintf(stderr, "%s\n", text.c_str());
    ui::ShowFatalBox(text);
  });
  if (shipped) EnterUserFolderOrStop();
  // Before anything is written: a second start in this folder leaves the
  // running program and its working copy alone.
  std::optional<FolderInstance> instance = FolderInstance::Claim();
  if (!instance) {
    AskRunningInstanceToRaise();
    return 0;
  }
  ui::InitToolkit();
  ui::RaiseWindowsOnRequest(instance->raiseRequests());
  if (shipped) UpdateShippedDataOrStop(shipped);

  RecordStore store;
  ReadAloudEngine engine([] { return LoadSoundBank(SoundBankPath()); }, AudioOutput::Instance(),
                         RealSleeper());
  Lesson lesson(store, ui::ToolkitWindows(),
                {.startTextPl = [&engine](std::string_view text,
                                          int speed) { return engine.StartTextPl(text, speed); },
                 .stopPlayS = [&engine] { engine.StopPlayS(); },
                 .endTask = [&engine](SpeakingTask task) { engine.EndTask(task); }});
  // The pointer animations' frame counters belong to the program, not to
  // a window: the information window's keeps its value while it is closed.
  std::int32_t mainFrameCounter = 0;
  std::int32_t informationFrameCounter = 0;
  StrokeOrderDrawing strokeOrder([] { return LoadStrokeFile(StrokeFilePath()); }, SteadyNow);

  MainWindowActions on;
  on.created = [&] {
    RunStartupSequence(lesson,
                       [](ByteBlock wav) { AudioOutput::Instance().PlayEmbeddedSound(wav); });
  };
  on.timerTick = [&] {
    AnimatePointers(mainFrameCounter, main_window::kWindow, main_window::kAnimatedControls);
  };
  on.nextPage = [&] { lesson.FillPage(); };
  on.previousPage = [&] { lesson.ShowFirstPage(); };
  for (int k = 1; k <= 5; ++k)
    on.characterLabel[k - 1] = [&lesson, k] { lesson.SelectCharacterLabel(k); };
  on.displayLabel = [&] { lesson.SpeakDisplay(); };
  on.exit = [&] { lesson.ExitStep(); };
  on.help = [&] { OpenInformationWindow(informationFrameCounter); };
  on.play = [&] { lesson.ReadPageAloud(); };
  on.stop = [&] { lesson.StopReading(); };
  on.save = [&] { lesson.SavePage(); };
  on.openSaved = [&] { lesson.OpenSavedPage(); };
  on.pencil = [&] { strokeOrder.Start(); };
  on.strokeTick = [&] { strokeOrder.Tick(); };

  RunMainWindow(on);
  return 0;
}
