// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as a fake view: it keeps what the flows show (texts in
// GBK) and how far a drawing has gone, so that the flows on the main
// window are tested without a window system.
#include <array>
#include <string>

#include "lesson/main_window_view.h"

namespace shizi::testing {

class FakeMainWindow final : public MainWindowView {
 public:
  void ShowPage(const std::array<std::string, kPageSize>& characters) override {
    page = characters;
  }
  std::string PageCharacter(int k) override {
    return k >= 0 && k < kPageSize ? page[k] : std::string();
  }
  void ShowCharacter(const std::string& shown) override { character = shown; }
  std::string CharacterShown() override { return character; }
  void ShowDetails(const CharacterDetails& shown) override { details = shown; }
  void Close() override { closed = true; }
  void DrawStrokes(const CharacterStrokes& shown) override {
    strokes = shown;
    drawn = 0;
  }
  void ShowStrokesDrawn(int thousandths) override { drawn = thousandths; }
  void StopDrawing() override { drawn = -1; }

  std::array<std::string, kPageSize> page;
  std::string character;
  CharacterDetails details;
  bool closed = false;
  CharacterStrokes strokes;
  int drawn = -1;  // thousandths of strokes; -1: no drawing, no frames ticking
};

}  // namespace shizi::testing
