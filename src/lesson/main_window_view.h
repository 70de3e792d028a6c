// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as the flows on it see it: the lesson shows a page, a
// character and its details, and reads back what the window shows; the
// pencil draws a character's strokes over the writing grid. The screens
// implement it over the real window, tests with a fake. Texts are GBK.
// Interface thread only.
#include <array>
#include <string>

#include "platform/stroke_shape.h"

namespace shizi {

inline constexpr int kPageSize = 5;

// What the window shows around the large character.
struct CharacterDetails {
  std::string pinyin;
  std::array<std::string, 4> words;
  std::array<std::string, 4> wordPinyins;
};

class MainWindowView {
 public:
  virtual ~MainWindowView() = default;

  // The plank's five characters, left to right; an empty text leaves its
  // place empty.
  virtual void ShowPage(const std::array<std::string, kPageSize>& characters) = 0;
  // The character at place k (0 to 4) of the plank.
  virtual std::string PageCharacter(int k) = 0;
  // The large character in the writing grid, and the one shown there (also
  // while a drawing hides it).
  virtual void ShowCharacter(const std::string& character) = 0;
  virtual std::string CharacterShown() = 0;
  virtual void ShowDetails(const CharacterDetails& details) = 0;
  // Closes the window once the running handler has returned.
  virtual void Close() = 0;

  // The pencil's drawing over the grid: the whole character faint, the
  // grid's own character hidden, and frames ticking until StopDrawing.
  virtual void DrawStrokes(const CharacterStrokes& strokes) = 0;
  // How much of it shows, in thousandths of strokes: 1500 is stroke 1
  // finished and stroke 2 grown halfway.
  virtual void ShowStrokesDrawn(int thousandths) = 0;
  // The drawing goes, the frames stop, and the grid shows its character.
  virtual void StopDrawing() = 0;
};

}  // namespace shizi
