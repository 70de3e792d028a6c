// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The listen-and-find round: the program says one of the plank's
// characters, the child finds it. Every target is the character's own
// recording; a find is rewarded by the character's details, a miss reads the
// character clicked, and after three misses the answer is shown and comes
// back once later, so a round always ends. No score and no clock is shown:
// it is a game, not a test. Time comes from an injected clock and moves on
// at the view's frame ticks; the order comes from an injected random
// source. Interface thread only, like every handler.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flows/find_round_view.h"
#include "lesson/main_window_view.h"

namespace shizi {

// What the round asks of the rest of the program.
struct FindRoundPorts {
  // Starts a speaking task of the read-aloud engine on a GBK text. The
  // round learns when one is over through FindRound::SpeakingEnded.
  std::function<std::uint64_t(std::string_view text, int speed)> speak;
  // Ends one speaking task; its recording stops sounding.
  std::function<void(std::uint64_t task)> endSpeaking;
  // The lesson's own selection of the plank's character at place k (0 to
  // 4): the large character, its details, and its reading. Returns the
  // speaking task of the reading.
  std::function<std::uint64_t(int k)> select;
  // The toned reading (pinyin) of each of the plank's characters, as the
  // character data gives it; empty where it gives none.
  std::function<std::array<std::string, kPageSize>(const std::array<std::string, kPageSize>&)>
      readingsOf;
  // The end of a round: the start-up sound and the bird across the sky.
  std::function<void()> celebrate;
  // A steady clock.
  std::function<std::chrono::milliseconds()> now;
  // A number from 0 to n - 1, each as likely.
  std::function<std::size_t(std::size_t n)> pick;
};

// The places (0 to 4) of the plank that can be targets of one round, in
// the order they will be asked: every place with a character, in random
// order, but of characters that share a toned reading (or are the same)
// only one, since the child could not tell them apart by ear.
std::vector<int> RoundTargets(const std::array<std::string, kPageSize>& page,
                              const std::array<std::string, kPageSize>& readings,
                              const std::function<std::size_t(std::size_t)>& pick);

class FindRound {
 public:
  // The view must outlive the round.
  FindRound(FindRoundView& view, FindRoundPorts ports);

  bool running() const { return !targets_.empty(); }

  // The sign: starts a round on the plank's characters (GBK), or ends the
  // round that runs.
  void ToggleOnSign(const std::array<std::string, kPageSize>& page);
  // Ends a running round at once, before a page sign, play, stop or the
  // end of the program acts as it always does.
  void Leave();
  // A click on the plank's character at place k (0 to 4). False when no
  // round runs, and the lesson takes the click as always.
  bool TakeCharacterClick(int k);
  // A click on the grid. While the ear shows it says the prompt again;
  // false when it does not, and the lesson takes the click.
  bool TakeGridClick();
  // A frame tick of the view: what is due by now happens.
  void Tick();
  // A speaking task (the round's own or the lesson's reading of a
  // selection) is over: its last recording has stopped sounding.
  void SpeakingEnded(std::uint64_t task);
  // While held, the round's time stands still and nothing it has planned
  // happens: a window over the main one hides the plank from the child.
  void HoldTime(bool held);

 private:
  struct Target {
    int place = 0;
    int apple = 0;
    bool cameBack = false;
  };
  enum class Next {
    Nothing,
    SayPromptAgain,  // the prompt's second saying
    Listen,          // the prompt has been said: the quiet spell starts
    PromptAgain,
    ShowAnswer,
    SelectFound,
    NextTarget
  };

  // The round's own clock, which stands still while time is held.
  std::chrono::milliseconds Now() const;
  void Start(const std::array<std::string, kPageSize>& page);
  void Prompt();
  void SayPrompt();
  void Miss(int k);
  void Found();
  void ShowAnswer();
  void NextTarget();
  void Shake(int k);
  void StopSpeaking();
  void FlyBird(std::chrono::milliseconds now);
  void Clear();
  void After(std::chrono::milliseconds delay, Next next);
  // `next` comes `delay` after the speaking task is over.
  void AfterSpeaking(std::uint64_t task, std::chrono::milliseconds delay, Next next);

  FindRoundView& view_;
  FindRoundPorts ports_;
  std::array<std::string, kPageSize> page_;
  std::deque<Target> targets_;  // the one asked for first; empty: no round
  int misses_ = 0;
  bool promptOpen_ = false;  // the ear shows and a click is an answer
  bool repeatedWhenIdle_ = false;
  std::chrono::milliseconds lastHeard_{};  // the last prompt or click
  Next next_ = Next::Nothing;
  std::chrono::milliseconds nextAt_{};
  std::optional<std::uint64_t> awaited_;  // the task whose end sets nextAt_
  std::chrono::milliseconds afterAwaited_{};
  std::optional<std::uint64_t> speaking_;
  std::optional<std::chrono::milliseconds> birdStartedAt_;  // while it flies
  int shaking_ = -1;                                        // the place that shakes, or -1
  std::chrono::milliseconds shakeStartedAt_{};
  std::optional<std::chrono::milliseconds> heldAt_;  // on the clock, while held
  std::chrono::milliseconds heldFor_{};              // all holds so far
};

}  // namespace shizi
