// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's views over its real controls: what the lesson and the
// pencil's drawing show, and the hand. Interface thread only.
#include <string>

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

// The main window's animated controls.
class MainWindowHand final : public PointerView {
 public:
  // The hand's timer starts to tick.
  void Start();
  void ShowHandFrame(int frame) override;
};

}  // namespace shizi
