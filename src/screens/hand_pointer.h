// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The animated hand's four frames, given to a window's animated controls.
#include <span>
#include <string_view>

namespace shizi {

// Every control of `controls` in `window` shows frame `frame` (1 to 4).
void ShowHandFrame(std::string_view window, std::span<const std::string_view> controls, int frame);

}  // namespace shizi
