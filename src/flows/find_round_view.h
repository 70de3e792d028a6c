// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as the listen-and-find round sees it: an ear in the
// writing grid while a prompt is open, marks on the plank's characters, and
// the apples on the tree, one a target. Nothing of it shows outside a
// round. Interface thread only.
#include <optional>

namespace shizi {

enum class CharacterMark {
  None,
  Found,  // a short gold flash
  Hint,   // a soft glow that stays until the target is found or shown
};

// An apple of the painted tree: left as painted (Hidden: no picture over
// it), pale or red for a target of the round, or Covered by leaves when it
// is none: a round shows as many apples as it has targets.
enum class Apple { Hidden, Pale, Red, Covered };
inline constexpr int kTreeApples = 7;

class FindRoundView {
 public:
  virtual ~FindRoundView() = default;

  // The grid shows a large ear instead of a character, and the pinyin and
  // word labels are empty; false takes the ear away and leaves the grid to
  // whatever shows a character next.
  virtual void ShowEar(bool shown) = 0;
  // The plank's character at place k (0 to 4).
  virtual void MarkCharacter(int k, CharacterMark mark) = 0;
  // Moves the character at place k sideways by dx pixels of the 800 by
  // 600 scene, for the shake of a miss; 0 puts it back.
  virtual void ShiftCharacter(int k, int dx) = 0;
  // Apple i (0 to kTreeApples - 1) on the tree.
  virtual void ShowApple(int i, Apple apple) = 0;
  // The bird flying across the sky at the end of a round, its left edge
  // at x of the 800 by 600 scene; nothing: no bird flies.
  virtual void ShowFlyingBird(std::optional<int> x) = 0;
  // The round's frames tick (FindRound::Tick) only while a round runs or
  // its bird flies, so
  // that an idle program wakes up no more than before.
  virtual void TickFrames(bool ticking) = 0;
};

}  // namespace shizi
