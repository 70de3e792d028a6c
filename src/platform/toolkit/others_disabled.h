// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a modal window does to the program's other windows: they are
// disabled for as long as it stands, and each gets back the enabled state
// it had. Interface thread only.
#include <QPointer>
#include <utility>
#include <vector>

#include "platform/toolkit/layout_window.h"

namespace shizi::ui {

class OthersDisabled {
 public:
  // Every window of the program but `kept` (none: every one).
  explicit OthersDisabled(const LayoutWindow* kept = nullptr);
  ~OthersDisabled();
  OthersDisabled(const OthersDisabled&) = delete;
  OthersDisabled& operator=(const OthersDisabled&) = delete;

 private:
  std::vector<std::pair<QPointer<LayoutWindow>, bool>> others_;
};

}  // namespace shizi::ui
