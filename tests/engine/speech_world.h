// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything a read-aloud engine under test meets outside itself: a bank of
// recordings, a player and a sleeper that write what happens into one log
// instead of making sound or waiting, and a way to learn when the engine's
// state has been released, which is when its last speaking task has ended.
//
// The world outlives the engine and every task (each test waits for the
// release before it ends); everything in it is guarded by its lock.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "readaloud/engine/read_aloud_engine.h"

namespace shizi::testing {

using Log = std::vector<std::string>;

class SpeechWorld : public RecordingPlayer, public Sleeper {
 public:
  // Recording contents by unit key; nullopt: a key whose entry has no data.
  using Recordings = std::map<std::string, std::optional<std::string>>;

  explicit SpeechWorld(Recordings recordings = {})
      : recordings_(std::move(recordings)), owner_(std::this_thread::get_id()) {}

  // A loader for one engine. `whileLoading` runs inside the load, before the
  // bank is handed over.
  // A task thread may still be on its way out after the engine's state has
  // gone; the world waits for it, since the thread tells the world when it
  // has ended.
  ~SpeechWorld() {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [&] { return endedTasks_ == watchedTasks_; });
  }
  SpeechWorld(const SpeechWorld&) = delete;
  SpeechWorld& operator=(const SpeechWorld&) = delete;

  BankLoader Loader(std::function<void()> whileLoading = {}) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      released_ = false;
    }
    auto token = std::make_shared<ReleaseToken>(this);
    return [this, token, whileLoading]() -> std::unique_ptr<const RecordingLookup> {
      {
        std::lock_guard<std::mutex> hold(lock_);
        ++loads_;
        changed_.notify_all();
      }
      if (whileLoading) whileLoading();
      return std::make_unique<Bank>(this);
    };
  }

  // Like the real output, a recording cut off by the next one is told of
  // inside that call; one that plays to its end only when the test says so.
  void PlayRecording(ByteBlock wav, RecordingEnded ended) override {
    // A block without data is the engine silencing its voice; an empty block
    // with data is a recording that happens to be empty.
    Write(wav.data == nullptr ? "play nothing" : "play [" + std::string(wav.view()) + "]");
    RecordingEnded cutOff;
    {
      std::lock_guard<std::mutex> hold(lock_);
      cutOff = std::exchange(sounding_, std::move(ended));
    }
    if (cutOff) cutOff();
  }
  // The recording sounding plays to its end.
  void FinishRecording() {
    RecordingEnded ended;
    {
      std::lock_guard<std::mutex> hold(lock_);
      ended = std::exchange(sounding_, {});
    }
    if (ended) ended();
  }
  // For the engine's TaskEnded: the report goes into the log.
  TaskEnded NoteEndedTasks() {
    return [this](SpeakingTask task) { Write("task " + std::to_string(task) + " over"); };
  }
  // Waits until the log holds `entry`.
  bool WaitForEntry(const std::string& entry) {
    return WaitUntil([&] { return std::find(log_.begin(), log_.end(), entry) != log_.end(); });
  }

  // Records the pause; blocks while the gate is closed.
  void SleepMs(int ms) override {
    WatchForThreadEnd();
    std::unique_lock<std::mutex> hold(lock_);
    log_.push_back("sleep " + std::to_string(ms));
    ++sleeping_;
    changed_.notify_all();
    changed_.wait(hold, [&] { return gateOpen_ || permits_ > 0; });
    if (!gateOpen_) --permits_;
    --sleeping_;
  }

  // The gate starts open; closed, each pause waits for a permit.
  void CloseGate() {
    std::lock_guard<std::mutex> hold(lock_);
    gateOpen_ = false;
  }
  void LetOneSleeperGo() {
    std::lock_guard<std::mutex> hold(lock_);
    ++permits_;
    changed_.notify_all();
  }
  void OpenGate() {
    std::lock_guard<std::mutex> hold(lock_);
    gateOpen_ = true;
    changed_.notify_all();
  }

  bool WaitForSleepers(int count) {
    return WaitUntil([&] { return sleeping_ >= count; });
  }
  // Counts the task threads that have met the world and ended since.
  bool WaitForEndedTasks(int count) {
    return WaitUntil([&] { return endedTasks_ >= count; });
  }
  // True once the engine's state is gone: every task has ended.
  bool WaitForRelease() {
    return WaitUntil([&] { return released_; });
  }
  // Waits until another call to a loader starts, or gives up after `patience`.
  bool WaitForLoads(int count, std::chrono::milliseconds patience) {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, patience, [&] { return loads_ >= count; });
  }

  Log TakeLog() {
    std::lock_guard<std::mutex> hold(lock_);
    return std::exchange(log_, {});
  }
  int Loads() {
    std::lock_guard<std::mutex> hold(lock_);
    return loads_;
  }
  bool Released() {
    std::lock_guard<std::mutex> hold(lock_);
    return released_;
  }

 private:
  class Bank final : public RecordingLookup {
   public:
    explicit Bank(SpeechWorld* world) : world_(world) {}
    ~Bank() override { world_->Write("bank released"); }
    std::optional<ByteBlock> RecordingFor(std::string_view key) const override {
      world_->Write("find " + std::string(key));
      const auto found = world_->recordings_.find(std::string(key));
      if (found == world_->recordings_.end() || !found->second) return std::nullopt;
      const std::string& data = *found->second;
      return ByteBlock{reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
    }

   private:
    SpeechWorld* world_;
  };

  // Held by the loader, which the engine's state keeps until it goes.
  struct ReleaseToken {
    explicit ReleaseToken(SpeechWorld* w) : world(w) {}
    ~ReleaseToken() {
      std::lock_guard<std::mutex> hold(world->lock_);
      world->released_ = true;
      world->changed_.notify_all();
    }
    SpeechWorld* world;
  };

  // A speaking task's thread tells the world when it exits.
  void WatchForThreadEnd() {
    if (std::this_thread::get_id() == owner_) return;
    struct EndNotice {
      explicit EndNotice(SpeechWorld* w) : world(w) {
        std::lock_guard<std::mutex> hold(world->lock_);
        ++world->watchedTasks_;
      }
      ~EndNotice() {
        std::lock_guard<std::mutex> hold(world->lock_);
        ++world->endedTasks_;
        world->changed_.notify_all();
      }
      SpeechWorld* world;
    };
    thread_local EndNotice notice(this);
  }

  void Write(std::string entry) {
    WatchForThreadEnd();
    std::lock_guard<std::mutex> hold(lock_);
    log_.push_back(std::move(entry));
    changed_.notify_all();
  }

  template <typename Ready>
  bool WaitUntil(Ready ready) {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, std::chrono::seconds(30), ready);
  }

  const Recordings recordings_;
  const std::thread::id owner_;
  std::mutex lock_;
  std::condition_variable changed_;
  Log log_;
  int loads_ = 0;
  int sleeping_ = 0;
  int watchedTasks_ = 0;
  int endedTasks_ = 0;
  int permits_ = 0;
  RecordingEnded sounding_;
  bool gateOpen_ = true;
  bool released_ = true;
};

}  // namespace shizi::testing
