// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of one window that show the animated hand, as the hand's
// animation sees them. Each window's screen implements it. Interface
// thread only.

namespace shizi {

class PointerView {
 public:
  virtual ~PointerView() = default;
  // Every animated control shows the hand's frame `frame`, 1 to 4.
  virtual void ShowHandFrame(int frame) = 0;
};

}  // namespace shizi
