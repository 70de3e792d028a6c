// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The read-aloud engine: speaks a text one character unit at a time on
// speaking tasks (detached threads), pausing after each unit by the speed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "readaloud/recording_lookup.h"
#include "readaloud/recording_player.h"

namespace shizi {

// Sleeps for the engine's pauses; tests record the pauses instead.
class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void SleepMs(int ms) = 0;
};

// Reads the sound bank (InitHtTextSound): called at most once per engine,
// on the first speaking task that needs it. Never returns null: a missing
// or damaged bank gives a lookup that finds what it could read, or nothing.
using BankLoader = std::function<std::unique_ptr<const RecordingLookup>()>;

// Names one speaking task of an engine, so that it can be ended on its own.
// Numbers are never used twice by one engine.
using SpeakingTask = std::uint64_t;

// Told once of every speaking task when it is over: it will play nothing
// more and its last recording has stopped sounding (played to its end,
// silenced by a stop or an end, or cut off by another task's recording).
// Called on any thread, possibly while the engine holds its lock: it must
// only pass the news on (to the interface thread, say), never call the
// engine.
using TaskEnded = std::function<void(SpeakingTask task)>;

class ReadAloudEngine {
 public:
  // `player` and `sleeper` must outlive every speaking task: in the program
  // both are process-wide objects that are never destroyed.
  ReadAloudEngine(BankLoader loadBank, RecordingPlayer& player, Sleeper& sleeper,
                  TaskEnded taskEnded = {});
  ~ReadAloudEngine();
  ReadAloudEngine(const ReadAloudEngine&) = delete;
  ReadAloudEngine& operator=(const ReadAloudEngine&) = delete;

  // Starts a speaking task with copies of text (GBK) and speed and returns
  // at once. Tasks started earlier go on: overlapping tasks interleave.
  SpeakingTask StartTextPl(std::string_view text, int speed);
  // The body of a speaking task: blocks while it speaks. It counts as a
  // task of its own, which StopPlayS ends like any other.
  void PlayTextSound(std::string text, int speed);
  // Ends every task started before it, whatever is started after it: none
  // plays another unit once this has returned, and the recording still
  // sounding is silenced.
  void StopPlayS();
  // Ends one task the same way; its recording is silenced if it is the one
  // sounding. A task that has already ended is left alone.
  void EndTask(SpeakingTask task);

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with every speaking task
};

// The real pauses.
Sleeper& RealSleeper();

}  // namespace shizi
