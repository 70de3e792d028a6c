// SPDX-License-Identifier: GPL-3.0-or-later
#include "readaloud/engine/read_aloud_engine.h"

#include <atomic>
#include <chrono>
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
//  - `stop` is written by the interface thread and read by every task.
struct ReadAloudEngine::State {
  State(BankLoader load, RecordingPlayer& p, Sleeper& s)
      : loadBank(std::move(load)), player(p), sleeper(s) {}

  ~State() {
    // The output may still be playing a recording straight out of the bank;
    // silence it before the bank's memory goes.
    if (playedAny.load()) player.PlayRecording(ByteBlock{});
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

  // PlayTextSound: the body of a speaking task.
  void Speak(std::string_view text, int speed);

  BankLoader loadBank;
  RecordingPlayer& player;
  Sleeper& sleeper;
  std::once_flag bankRead;
  std::unique_ptr<const RecordingLookup> bank;
  std::atomic<bool> bankLoaded{false};
  std::atomic<bool> stop{false};
  std::atomic<bool> playedAny{false};
};

void ReadAloudEngine::State::Speak(std::string_view text, int speed) {
  const RecordingLookup& lookup = Bank();
  speed = ClampSpeed(speed);
  while (!text.empty()) {
    if (stop.load()) return;
    const std::string unit = CutCharacterUnit(text);
    int pauseMs = kSilentUnitPauseMs;
    if (const std::optional<ByteBlock> recording = lookup.RecordingFor(unit)) {
      playedAny.store(true);
      player.PlayRecording(*recording);
      pauseMs = PlayedUnitPauseMs(speed);
    }
    sleeper.SleepMs(pauseMs);
  }
}

ReadAloudEngine::ReadAloudEngine(BankLoader loadBank, RecordingPlayer& player, Sleeper& sleeper)
    : state_(std::make_shared<State>(std::move(loadBank), player, sleeper)) {}

ReadAloudEngine::~ReadAloudEngine() = default;

void ReadAloudEngine::StartTextPl(std::string_view text, int speed) {
  state_->stop.store(false);
  try {
    std::thread([state = state_, text = std::string(text), speed] {
      state->Speak(text, speed);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to speak on: the request passes in silence, like every
    // other failure of the engine.
  }
}

void ReadAloudEngine::PlayTextSound(std::string text, int speed) { state_->Speak(text, speed); }

void ReadAloudEngine::StopPlayS() { state_->stop.store(true); }

Sleeper& RealSleeper() {
  static Sleeper* sleeper = new ThreadSleeper;
  return *sleeper;
}

}  // namespace shizi
