// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash window as its growing bar sees it. The screens implement it.
// Interface thread only.
#include <optional>

namespace shizi {

class SplashView {
 public:
  virtual ~SplashView() = default;
  // The bar's width in pixels; nothing once the window has gone.
  virtual std::optional<int> BarWidth() = 0;
  virtual void SetBarWidth(int width) = 0;
  // Closes the window once the running handler has returned.
  virtual void Close() = 0;
};

}  // namespace shizi
