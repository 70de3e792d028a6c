// SPDX-License-Identifier: GPL-3.0-or-later
#include "readaloud/engine/read_aloud_engine.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "readaloud/engine/character_unit.h"

namespace shizi {
namespace {

class NothingToPlay final : public RecordingLookup {
 public:
  std::optional<ByteBlock> RecordingFor(std::string_view) const override { return std::nullopt; }
};

class ThreadSleeper final : public Sleeper {
 public:
  void SleepMs(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

// Everything a speaking task touches. The engine and every task co-own it,
// so it lives until the last of them lets go; tasks never see the engine
// object itself. `player` and `sleeper` are outside it and outlive all
// tasks by the constructor's contract.
//  - `bank` is written once, inside `bankRead`, before `bankLoaded` is
//    set; after that it is only read, by any number of tasks, unlocked.
//  - `tasks`, `lastTask` and `soundingTask` belong to whoever holds
//    `tasksLock`: the interface thread registers, stops and ends tasks;
//    each task looks at its own end mark, asks for its recordings and
//    removes itself when it is done.
//  - `endings` belongs to whoever holds `endingsLock`, a lock of its own
//    because the player tells of a recording's end on its thread or inside
//    a play request, which a task makes while it holds `tasksLock`. So
//    `endingsLock` is taken after `tasksLock`, never before.
struct ReadAloudEngine::State : std::enable_shared_from_this<State> {
  State(BankLoader load, RecordingPlayer& p, Sleeper& s, TaskEnded ended)
      : loadBank(std::move(load)), player(p), sleeper(s), taskEnded(std::move(ended)) {}

  ~State() {
    // The output may still be playing a recording straight out of the bank;
    // silence it before the bank's memory goes.
    std::lock_guard<std::mutex> hold(tasksLock);
    if (soundingTask != kNoTask) Silence();
  }

  // The first task to get here reads the bank; a task that comes while that
  // is going on waits in call_once for it to finish, since the mark is set
  // only afterwards.
  const RecordingLookup& Bank() {
    if (!bankLoaded.load(std::memory_order_acquire)) {
      std::call_once(bankRead, [this] { InitHtTextSound(); });
    }
    return *bank;
  }

  void InitHtTextSound() {
    bank = loadBank();
    if (!bank) bank = std::make_unique<NothingToPlay>();
    bankLoaded.store(true, std::memory_order_release);
  }

  // A task is registered before its thread starts, so that a stop that
  // follows at once finds it even if it has not yet spoken.
  SpeakingTask Register() {
    std::lock_guard<std::mutex> hold(tasksLock);
    const SpeakingTask task = ++lastTask;
    tasks.emplace(task, false);
    std::lock_guard<std::mutex> holdEndings(endingsLock);
    endings.emplace(task, Ending{});
    return task;
  }
  void Forget(SpeakingTask task) {
    std::lock_guard<std::mutex> hold(tasksLock);
    tasks.erase(task);
    SaidAll(task);
  }

  void StopAll() {
    std::lock_guard<std::mutex> hold(tasksLock);
    if (soundingTask != kNoTask) Silence();
    for (auto& [task, ended] : tasks) {
      ended = true;
      SaidAll(task);
    }
  }

  void End(SpeakingTask task) {
    std::lock_guard<std::mutex> hold(tasksLock);
    const auto found = tasks.find(task);
    if (found == tasks.end()) return;
    found->second = true;
    if (soundingTask == task) Silence();
    SaidAll(task);
  }

  // With tasksLock held: the recording goes to the player with the news of
  // its end addressed to its task. The news may come back inside the call.
  void Play(SpeakingTask task, ByteBlock recording) {
    {
      std::lock_guard<std::mutex> hold(endingsLock);
      ++endings.at(task).sounding;
    }
    soundingTask = task;
    player.PlayRecording(recording, [weak = weak_from_this(), task] {
      // After the engine has gone nobody is waiting for the news.
      if (const std::shared_ptr<State> state = weak.lock()) state->RecordingStopped(task);
    });
  }
  void RecordingStopped(SpeakingTask task) {
    std::lock_guard<std::mutex> hold(endingsLock);
    const auto found = endings.find(task);
    if (found == endings.end()) return;
    --found->second.sounding;
    ReportIfOver(found);
  }
  // The task will hand in no more recordings.
  void SaidAll(SpeakingTask task) {
    std::lock_guard<std::mutex> hold(endingsLock);
    const auto found = endings.find(task);
    if (found == endings.end()) return;
    found->second.saidAll = true;
    ReportIfOver(found);
  }

  struct Ending {
    int sounding = 0;  // its recordings handed to the player and not yet stopped
    bool saidAll = false;
  };
  // With endingsLock held; the entry goes once reported, so the report
  // comes once.
  void ReportIfOver(std::map<SpeakingTask, Ending>::iterator ending) {
    if (!ending->second.saidAll || ending->second.sounding > 0) return;
    const SpeakingTask task = ending->first;
    endings.erase(ending);
    if (taskEnded) taskEnded(task);
  }

  // PlayTextSound: the body of a speaking task.
  void Speak(SpeakingTask task, std::string_view text, int speed);

  // With tasksLock held.
  void Silence() {
    player.PlayRecording(ByteBlock{}, {});
    soundingTask = kNoTask;
  }

  static constexpr SpeakingTask kNoTask = 0;

  BankLoader loadBank;
  RecordingPlayer& player;
  Sleeper& sleeper;
  const TaskEnded taskEnded;
  std::once_flag bankRead;
  std::unique_ptr<const RecordingLookup> bank;
  std::atomic<bool> bankLoaded{false};

  std::mutex tasksLock;
  // Every task that has not finished, with its end mark. Each task has a
  // mark of its own, so that a task started after a stop cannot clear the
  // mark of one that the stop ended.
  std::map<SpeakingTask, bool> tasks;
  SpeakingTask lastTask = kNoTask;
  // The task whose recording the output was last asked to play, until the
  // output is silenced.
  SpeakingTask soundingTask = kNoTask;

  std::mutex endingsLock;
  // Every task not yet reported over.
  std::map<SpeakingTask, Ending> endings;
};

void ReadAloudEngine::State::Speak(SpeakingTask task, std::string_view text, int speed) {
  const RecordingLookup& lookup = Bank();
  speed = ClampSpeed(speed);
  while (!text.empty()) {
    int pauseMs = kSilentUnitPauseMs;
    {
      // The look at the end mark and the play request are one step: a stop
      // between them would otherwise be followed by one more recording.
      // The play request never waits for the device, so neither does a
      // stop waiting here.
      std::lock_guard<std::mutex> hold(tasksLock);
      if (tasks.at(task)) break;
      const std::string unit = CutCharacterUnit(text);
      if (const std::optional<ByteBlock> recording = lookup.RecordingFor(unit)) {
        Play(task, *recording);
        pauseMs = PlayedUnitPauseMs(speed);
      }
      // The pause after the last unit is no part of what is heard: the
      // task is over for its listeners once its last recording ends.
      if (text.empty()) SaidAll(task);
    }
    sleeper.SleepMs(pauseMs);
  }
  Forget(task);
}

ReadAloudEngine::ReadAloudEngine(BankLoader loadBank, RecordingPlayer& player, Sleeper& sleeper,
                                 TaskEnded taskEnded)
    : state_(std::make_shared<State>(std::move(loadBank), player, sleeper, std::move(taskEnded))) {}

ReadAloudEngine::~ReadAloudEngine() = default;

SpeakingTask ReadAloudEngine::StartTextPl(std::string_view text, int speed) {
  const SpeakingTask task = state_->Register();
  try {
    std::thread([state = state_, task, text = std::string(text), speed] {
      state->Speak(task, text, speed);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to speak on: the request passes in silence, like every
    // other failure of the engine.
    state_->Forget(task);
  }
  return task;
}

void ReadAloudEngine::PlayTextSound(std::string text, int speed) {
  state_->Speak(state_->Register(), text, speed);
}

void ReadAloudEngine::StopPlayS() { state_->StopAll(); }

void ReadAloudEngine::EndTask(SpeakingTask task) { state_->End(task); }

Sleeper& RealSleeper() {
  static Sleeper* sleeper = new ThreadSleeper;
  return *sleeper;
}

}  // namespace shizi
