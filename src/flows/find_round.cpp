// SPDX-License-Identifier: GPL-3.0-or-later
#include "flows/find_round.h"

#include <utility>

namespace shizi {
namespace {

using std::chrono::milliseconds;

// The prompt is the target's own recording twice, this far apart.
constexpr milliseconds kPromptGap{400};
// The round times its sayings itself: the engine need not pause after one.
constexpr int kPromptSpeed = 100;
// The speed at which the lesson reads a character a click selects.
constexpr int kReadingSpeed = 50;
// Waited for the end of a saying when none is reported (no sound device):
// longer than any recording of the bank, so that the round goes on.
constexpr milliseconds kUnreportedEnd{3000};
constexpr milliseconds kFlash{600};
constexpr milliseconds kShake{300};
constexpr milliseconds kShakeStep{50};
constexpr int kShakeWidth = 4;
// After a found character's reading, a breath before the next prompt.
constexpr milliseconds kBreath{1000};
constexpr milliseconds kIdleRepeat{10'000};
// The bird crosses the scene from beyond its left edge to beyond its right.
constexpr milliseconds kBirdFlight{3000};
constexpr int kBirdFrom = -72;
constexpr int kBirdTo = 800;
constexpr int kHintAfterMisses = 2;
constexpr int kAnswerAfterMisses = 3;

}  // namespace

std::vector<int> RoundTargets(const std::array<std::string, kPageSize>& page,
                              const std::array<std::string, kPageSize>& readings,
                              const std::function<std::size_t(std::size_t)>& pick) {
  std::vector<int> places;
  for (int k = 0; k < kPageSize; ++k)
    if (!page[k].empty()) places.push_back(k);
  for (std::size_t i = places.size(); i > 1; --i) std::swap(places[i - 1], places[pick(i)]);
  // After the shuffle, so that which of two alike is kept is random too.
  std::vector<int> targets;
  for (int k : places) {
    bool alike = false;
    for (int kept : targets)
      alike =
          alike || page[k] == page[kept] || (!readings[k].empty() && readings[k] == readings[kept]);
    if (!alike) targets.push_back(k);
  }
  return targets;
}

FindRound::FindRound(FindRoundView& view, FindRoundPorts ports)
    : view_(view), ports_(std::move(ports)) {}

void FindRound::ToggleOnSign(const std::array<std::string, kPageSize>& page) {
  if (running())
    Leave();
  else
    Start(page);
}

void FindRound::Start(const std::array<std::string, kPageSize>& page) {
  page_ = page;
  const std::vector<int> places = RoundTargets(page, ports_.readingsOf(page), ports_.pick);
  if (places.empty()) return;
  for (std::size_t i = 0; i < places.size(); ++i)
    targets_.push_back({.place = places[i], .apple = static_cast<int>(i)});
  // As many apples as targets, so the tree never shows a red one before it
  // is earned.
  for (int i = 0; i < kTreeApples; ++i)
    view_.ShowApple(i, i < static_cast<int>(places.size()) ? Apple::Pale : Apple::Covered);
  view_.TickFrames(true);
  misses_ = 0;
  Prompt();
}

void FindRound::Leave() {
  if (!running()) return;
  StopSpeaking();
  Clear();
}

void FindRound::Clear() {
  targets_.clear();
  next_ = Next::Nothing;
  awaited_.reset();
  promptOpen_ = false;
  shaking_ = -1;
  view_.TickFrames(false);
  view_.ShowEar(false);
  for (int k = 0; k < kPageSize; ++k) {
    view_.MarkCharacter(k, CharacterMark::None);
    view_.ShiftCharacter(k, 0);
  }
  for (int i = 0; i < kTreeApples; ++i) view_.ShowApple(i, Apple::Hidden);
}

void FindRound::StopSpeaking() {
  if (speaking_) ports_.endSpeaking(*speaking_);
  speaking_.reset();
}

void FindRound::Prompt() {
  promptOpen_ = true;
  view_.ShowEar(true);
  SayPrompt();
  AfterSpeaking(*speaking_, kPromptGap, Next::SayPromptAgain);
}

void FindRound::SayPrompt() {
  StopSpeaking();
  speaking_ = ports_.speak(page_[targets_.front().place], kPromptSpeed);
}

bool FindRound::TakeGridClick() {
  if (!running() || !promptOpen_) return false;
  repeatedWhenIdle_ = false;
  Prompt();
  return true;
}

bool FindRound::TakeCharacterClick(int k) {
  if (!running()) return false;
  // While a find or an answer is shown the plank waits for the next prompt.
  if (!promptOpen_ || k < 0 || k >= kPageSize || page_[k].empty()) return true;
  repeatedWhenIdle_ = false;
  lastHeard_ = Now();
  if (k == targets_.front().place)
    Found();
  else
    Miss(k);
  return true;
}

void FindRound::Found() {
  StopSpeaking();
  promptOpen_ = false;
  view_.MarkCharacter(targets_.front().place, CharacterMark::Found);
  After(kFlash, Next::SelectFound);
}

void FindRound::Miss(int k) {
  StopSpeaking();
  speaking_ = ports_.speak(page_[k], kReadingSpeed);
  Shake(k);
  ++misses_;
  if (misses_ >= kAnswerAfterMisses) {
    promptOpen_ = false;
    AfterSpeaking(*speaking_, kPromptGap, Next::ShowAnswer);
    return;
  }
  if (misses_ >= kHintAfterMisses) view_.MarkCharacter(targets_.front().place, CharacterMark::Hint);
  AfterSpeaking(*speaking_, kPromptGap, Next::PromptAgain);
}

void FindRound::ShowAnswer() {
  Target target = targets_.front();
  view_.MarkCharacter(target.place, CharacterMark::None);
  view_.ShowEar(false);
  speaking_.reset();
  const std::uint64_t reading = ports_.select(target.place);
  // Once only: a target missed again on its return counts as shown, or a
  // round might never end.
  if (!target.cameBack) {
    target.cameBack = true;
    targets_.push_back(target);
  }
  AfterSpeaking(reading, kBreath, Next::NextTarget);
}

void FindRound::NextTarget() {
  targets_.pop_front();
  misses_ = 0;
  if (targets_.empty()) {
    Clear();
    ports_.celebrate();
    birdStartedAt_ = Now();
    view_.TickFrames(true);
    FlyBird(*birdStartedAt_);
    return;
  }
  Prompt();
}

void FindRound::Shake(int k) {
  if (shaking_ >= 0 && shaking_ != k) view_.ShiftCharacter(shaking_, 0);
  shaking_ = k;
  shakeStartedAt_ = Now();
  view_.ShiftCharacter(k, kShakeWidth);
}

void FindRound::After(milliseconds delay, Next next) {
  next_ = next;
  nextAt_ = Now() + delay;
  awaited_.reset();
}

void FindRound::AfterSpeaking(std::uint64_t task, milliseconds delay, Next next) {
  After(kUnreportedEnd + delay, next);
  awaited_ = task;
  afterAwaited_ = delay;
}

void FindRound::SpeakingEnded(std::uint64_t task) {
  if (!running() || awaited_ != task) return;
  awaited_.reset();
  nextAt_ = Now() + afterAwaited_;
}

milliseconds FindRound::Now() const { return heldAt_.value_or(ports_.now()) - heldFor_; }

void FindRound::HoldTime(bool held) {
  if (held == heldAt_.has_value()) return;
  if (held) {
    heldAt_ = ports_.now();
  } else {
    heldFor_ += ports_.now() - *heldAt_;
    heldAt_.reset();
  }
}

void FindRound::FlyBird(milliseconds now) {
  const milliseconds flown = now - *birdStartedAt_;
  if (flown >= kBirdFlight) {
    birdStartedAt_.reset();
    view_.ShowFlyingBird(std::nullopt);
    if (!running()) view_.TickFrames(false);
    return;
  }
  view_.ShowFlyingBird(kBirdFrom + static_cast<int>((kBirdTo - kBirdFrom) * flown / kBirdFlight));
}

void FindRound::Tick() {
  if (heldAt_) return;
  const milliseconds now = Now();
  if (birdStartedAt_) FlyBird(now);
  if (!running()) return;
  if (shaking_ >= 0) {
    const milliseconds shaken = now - shakeStartedAt_;
    if (shaken >= kShake) {
      view_.ShiftCharacter(shaking_, 0);
      shaking_ = -1;
    } else {
      view_.ShiftCharacter(shaking_, (shaken / kShakeStep) % 2 ? -kShakeWidth : kShakeWidth);
    }
  }
  if (next_ != Next::Nothing && now >= nextAt_) {
    const Next next = std::exchange(next_, Next::Nothing);
    switch (next) {
      case Next::SayPromptAgain:
        SayPrompt();
        AfterSpeaking(*speaking_, milliseconds{0}, Next::Listen);
        break;
      case Next::Listen:
        lastHeard_ = now;
        break;
      case Next::PromptAgain:
        Prompt();
        break;
      case Next::ShowAnswer:
        ShowAnswer();
        break;
      case Next::SelectFound: {
        const Target& target = targets_.front();
        view_.MarkCharacter(target.place, CharacterMark::None);
        view_.ShowEar(false);
        view_.ShowApple(target.apple, Apple::Red);
        speaking_.reset();
        AfterSpeaking(ports_.select(target.place), kBreath, Next::NextTarget);
        break;
      }
      case Next::NextTarget:
        NextTarget();
        break;
      case Next::Nothing:
        break;
    }
    return;
  }
  // Said once more after a quiet spell, then silence until the child clicks.
  if (promptOpen_ && next_ == Next::Nothing && !repeatedWhenIdle_ &&
      now - lastHeard_ >= kIdleRepeat) {
    repeatedWhenIdle_ = true;
    Prompt();
  }
}

}  // namespace shizi
