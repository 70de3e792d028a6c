// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the engine cuts a GBK text into the units it speaks, and how long it
// pauses after each. Pure functions, for the engine and its tests.
#include <string>
#include <string_view>

namespace shizi {

// Cuts the next character unit from the front of `rest` (which must not be
// empty) and returns it as the key into the character table: a byte of
// 0x80 or above together with the byte after it, whatever that is (or alone
// when it is the last byte); otherwise one byte, with ASCII capitals made
// small.
std::string CutCharacterUnit(std::string_view& rest);

inline constexpr int kLowestSpeed = 1;
inline constexpr int kHighestSpeed = 100;
inline constexpr int kSilentUnitPauseMs = 400;

constexpr int ClampSpeed(int speed) {
  return speed < kLowestSpeed ? kLowestSpeed : speed > kHighestSpeed ? kHighestSpeed : speed;
}

// The pause after a unit whose recording was played, for a clamped speed.
constexpr int PlayedUnitPauseMs(int clampedSpeed) { return (kHighestSpeed - clampedSpeed) * 10; }

}  // namespace shizi
