// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/hold_gate.h"

#include <algorithm>

namespace shizi::ui {

double HoldGate::Progress(Clock::time_point now) const {
  if (!since_ || needed_.count() <= 0) return since_ ? 1.0 : 0.0;
  const double part =
      std::chrono::duration<double>(now - *since_) / std::chrono::duration<double>(needed_);
  return std::clamp(part, 0.0, 1.0);
}

}  // namespace shizi::ui
