// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The animated hand: every timer tick steps a frame counter through 1 to 4
// and gives the matching cursor frame to a fixed list of controls.
#include <cstdint>
#include <span>
#include <string_view>

namespace shizi {

void AnimatePointers(std::int32_t& frameCounter, std::string_view window,
                     std::span<const std::string_view> controls);

}  // namespace shizi
