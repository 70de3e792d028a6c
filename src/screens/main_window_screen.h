// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's views over its real controls: what the lesson and the
// pencil's drawing show, and the hand. Interface thread only.
#include <string>

#include "flows/find_round_view.h"
#include "flows/pointer_view.h"
#include "lesson/main_window_view.h"

namespace shizi {

class MainWindowScreen final : public MainWindowView {
 public:
  void ShowPage(const std::array<std::string, kPageSize>& characters) override;
  std::string PageCharacter(int k) override;
  void ShowCharacter(const std::string& character) override;
  std::string CharacterShown() override;
  void ShowDetails(const CharacterDetails& details) override;
  void Close() override;

  // The board over the grid draws, hiding the grid's label, which still
  // takes the clicks on the grid.
  void DrawStrokes(const CharacterStrokes& strokes) override;
  void ShowStrokesDrawn(int thousandths) override;
  void StopDrawing() override;
};

// What a listen-and-find round shows on the main window: the ear is a
// picture below the grid's label, the marks are the plank's labels' glow
// and shift, the apples pictures over the painted tree.
class FindRoundScreen final : public FindRoundView {
 public:
  void ShowEar(bool shown) override;
  void MarkCharacter(int k, CharacterMark mark) override;
  void ShiftCharacter(int k, int dx) override;
  void ShowApple(int i, Apple apple) override;
  void ShowFlyingBird(std::optional<int> x) override;
  void TickFrames(bool ticking) override;
};

// The main window's animated controls.
class MainWindowHand final : public PointerView {
 public:
  // The hand's timer starts to tick.
  void Start();
  void ShowHandFrame(int frame) override;
};

}  // namespace shizi
