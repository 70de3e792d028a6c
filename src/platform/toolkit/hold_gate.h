// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A press that counts only when held long enough: in the classroom a child's
// tap on the exit sign or on Escape does nothing, a teacher's steady hold
// does. The caller brings the time, so tests need no real waiting. No GUI
// library behind it.
#include <chrono>
#include <optional>

namespace shizi::ui {

class HoldGate {
 public:
  using Clock = std::chrono::steady_clock;
  explicit HoldGate(Clock::duration needed) : needed_(needed) {}

  // A second press while held (a key's repeat) keeps the first start.
  void Press(Clock::time_point now) {
    if (!since_) since_ = now;
  }
  void Release() { since_.reset(); }
  bool held() const { return since_.has_value(); }

  // From 0 at the press to 1 once held long enough; 0 when not held.
  double Progress(Clock::time_point now) const;
  bool Done(Clock::time_point now) const { return held() && now - *since_ >= needed_; }

 private:
  Clock::duration needed_;
  std::optional<Clock::time_point> since_;
};

}  // namespace shizi::ui
