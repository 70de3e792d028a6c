// SPDX-License-Identifier: GPL-3.0-or-later
// Shizi: five characters on a plank; a click shows one large, reads it
// aloud, and shows its pinyin and four example words.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string_view>

#include "app/already_running.h"
#include "app/command_line.h"
#include "app/find_round_wiring.h"
#include "app/output_player.h"
#include "app/startup_sequence.h"
#include "assets/assets.h"
#include "flows/find_round.h"
#include "flows/pointer_animation.h"
#include "flows/stroke_order.h"
#include "lesson/lesson.h"
#include "platform/audio/audio_output.h"
#include "platform/fatal/fatal.h"
#include "platform/instance/folder_instance.h"
#include "platform/instance/user_runtime_folder.h"
#include "platform/store/record_store.h"
#include "platform/toolkit/toolkit.h"
#include "platform/userfolder/user_folder_start.h"
#include "readaloud/bank/lesson_voiced_bank.h"
#include "readaloud/bank/sound_bank.h"
#include "readaloud/engine/read_aloud_engine.h"
#include "screens/information_window.h"
#include "screens/main_window_layout.h"
#include "screens/main_window_screen.h"
#include "strokes/stroke_file.h"

namespace {

// How long a second start waits for the running program to say that it
// came to the front: a program busy starting up answers within a moment,
// and a frozen one is reported before the user gives up on the click.
constexpr std::chrono::seconds kRaisePatience{5};

// The claim on the current folder; nothing when the user's program that
// holds it has come to the front. One that cannot be asked ends this start
// with the fatal error box.
std::optional<shizi::FolderInstance> ClaimCurrentFolder() {
  using namespace shizi;
  const std::optional<std::filesystem::path> runtimeFolder = UserRuntimeFolder();
  if (!runtimeFolder) {
    std::fprintf(
        stderr, "找不到只属于本用户的运行文件夹，无法确认这个文件夹中没有另一个快乐识字在运行。\n");
    return FolderInstance::Unclaimed();
  }
  std::optional<FolderInstance> instance = FolderInstance::Claim(*runtimeFolder);
  if (instance) return instance;
  if (AskRunningInstanceToRaise(*runtimeFolder, kRaisePatience) == RaiseAnswer::Raised)
    return std::nullopt;
  std::error_code ignored;
  RaiseFatal(0, NotBroughtForwardMessage(std::filesystem::current_path(ignored).string()));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace shizi;
  // Started with no argument, the program works in the current folder. The
  // launcher on the PATH passes the user's own folder and the shipped data.
  const std::optional<StartOptions> options = ReadCommandLine(argc, argv);
  if (!options) {
    std::fprintf(stderr, "%s\n", UsageLine().c_str());
    return 2;
  }
  const char* shipped = options->shippedData ? options->shippedData->c_str() : nullptr;
  // The box's text goes to the error stream too, where a log keeps it.
  // Once the box is closed RaiseFatal ends the process at once: no exit
  // step, the working copy stays.
  SetFatalHandler([](int code, const std::string& message) {
    const std::string text = FatalBoxText(code, message);
    std::fprintf(stderr, "%s\n", text.c_str());
    ui::ShowFatalBox(text);
  });
  if (shipped) EnterUserFolderOrStop();
  // Before anything is written in the folder: a second start there leaves
  // the running program and its working copy alone.
  std::optional<FolderInstance> instance = ClaimCurrentFolder();
  if (!instance) return 0;
  ui::InitToolkit();
  ui::UseDisplayMode(options->display);
  ui::UseDoubleSizeArt(&DoubleSizeOf);
  ui::RaiseWindowsOnRequest(instance->raiseRequests(),
                            [&instance] { return instance->AnswerRaiseRequests(); });
  if (shipped) UpdateShippedDataOrStop(shipped);

  RecordStore store;
  const SpeakingEndsToRound speakingEnds;
  // A lesson folder may say which recording its characters are read with.
  ReadAloudEngine engine([] { return LoadBankWithLessonVoices(SoundBankPath(), "."); },
                         OutputRecordingPlayer(), RealSleeper(), speakingEnds.Reports());
  MainWindowScreen mainWindow;
  MainWindowHand mainHand;
  StrokeOrderDrawing strokeOrder(
      mainWindow, [] { return LoadStrokeFile(StrokeFilePath()); }, SteadyNow);
  Lesson lesson(
      store, mainWindow,
      {.startTextPl = [&engine](std::string_view text,
                                int speed) { return engine.StartTextPl(text, speed); },
       .stopPlayS = [&engine] { engine.StopPlayS(); },
       .endTask = [&engine](SpeakingTask task) { engine.EndTask(task); }},
      [&strokeOrder](const std::string& character) { strokeOrder.CharacterShown(character); });
  FindRoundScreen findScreen;
  std::mt19937 shuffle{std::random_device{}()};
  FindRound findRound(findScreen, ProgramFindRoundPorts(engine, lesson, [&shuffle](std::size_t n) {
                        return std::uniform_int_distribution<std::size_t>(0, n - 1)(shuffle);
                      }));
  speakingEnds.Bind(findRound);
  // A round is left before anything that pages, reads or ends acts as it
  // always does.
  const auto leavingRound = [&findRound](ui::Handler then) {
    return [&findRound, then = std::move(then)] {
      findRound.Leave();
      then();
    };
  };
  // The pointer animations' frame counters belong to the program, not to
  // a window: the information window's keeps its value while it is closed.
  std::int32_t mainFrameCounter = 0;
  std::int32_t informationFrameCounter = 0;

  MainWindowActions on;
  on.created = [&] {
    RunStartupSequence(lesson, mainHand,
                       [](ByteBlock wav) { AudioOutput::Instance().PlayEmbeddedSound(wav); });
  };
  on.timerTick = [&] { AnimatePointers(mainFrameCounter, mainHand); };
  on.nextPage = leavingRound([&] { lesson.FillPage(); });
  on.previousPage = leavingRound([&] { lesson.ShowFirstPage(); });
  for (int k = 1; k <= 5; ++k)
    on.characterLabel[k - 1] = [&lesson, &findRound, k] {
      if (!findRound.TakeCharacterClick(k - 1)) lesson.SelectCharacterLabel(k);
    };
  on.displayLabel = [&] {
    if (!findRound.TakeGridClick()) lesson.SpeakDisplay();
  };
  on.exit = leavingRound([&] { lesson.ExitStep(); });
  on.help = [&] {
    // The window hides the plank: a round waits for the child to come back.
    findRound.HoldTime(true);
    OpenInformationWindow(
        [&] { AnimatePointers(informationFrameCounter, InformationWindowHand()); });
    findRound.HoldTime(false);
  };
  on.play = leavingRound([&] { lesson.ReadPageAloud(); });
  on.stop = leavingRound([&] { lesson.StopReading(); });
  on.save = [&] {
    if (const std::optional<std::string> failure = lesson.SavePage()) {
      std::fprintf(stderr, "%s\n", failure->c_str());
      ui::ShowNoticeBox(*failure);
    }
  };
  on.openSaved = leavingRound([&] { lesson.OpenSavedPage(); });
  on.pencil = [&] { strokeOrder.Start(); };
  on.strokeTick = [&] { strokeOrder.Tick(); };
  on.findSign = [&] {
    // The ear takes the grid: a drawing there ends first.
    if (!findRound.running()) strokeOrder.Stop();
    std::array<std::string, kPageSize> page;
    for (int k = 0; k < kPageSize; ++k) page[k] = mainWindow.PageCharacter(k);
    findRound.ToggleOnSign(page);
  };
  on.findTick = [&] { findRound.Tick(); };

  RunMainWindow(on);
  return 0;
}
