// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The listen-and-find round as the program plays it: the engine says the
// prompts and the characters missed, the lesson selects and reads a find,
// and the engine's news that a speaking task is over reaches the round on
// the interface thread. The program and the round's benchmark wire it
// alike, here.
#include <cstddef>
#include <functional>
#include <memory>

#include "flows/find_round.h"
#include "lesson/lesson.h"
#include "readaloud/engine/read_aloud_engine.h"

namespace shizi {

// The round's ports; `pick` is its random source. The engine and the
// lesson must outlive the round.
FindRoundPorts ProgramFindRoundPorts(ReadAloudEngine& engine, Lesson& lesson,
                                     std::function<std::size_t(std::size_t n)> pick);

// The engine is made before the round, which speaks with it: the news of
// a task's end is posted to the interface thread, and handed there to the
// round bound by then.
class SpeakingEndsToRound {
 public:
  // For the engine; called on any thread.
  TaskEnded Reports() const;
  // Interface thread; the round must outlive the event loop.
  void Bind(FindRound& round) const { *round_ = &round; }

 private:
  std::shared_ptr<FindRound*> round_ = std::make_shared<FindRound*>(nullptr);
};

}  // namespace shizi
