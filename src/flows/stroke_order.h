// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pencil beside the writing grid: a click on it draws the grid's
// character stroke by stroke, in writing order, over the grid, at a pace a
// child can follow; then the grid shows its own character again. The
// drawing belongs to the character it started with: once the lesson shows
// another in the grid, it ends. Interface thread only, like every handler.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "lesson/main_window_view.h"
#include "strokes/stroke_file.h"

namespace shizi {

// How much of a character of `strokes` strokes shows `elapsed` after the
// pencil was clicked, in thousandths of strokes; nothing once the drawing
// is over.
std::optional<int> StrokesShownAt(std::chrono::milliseconds elapsed, int strokes);

class StrokeOrderDrawing {
 public:
  // A steady clock, injected so that tests need not wait for the pace.
  using Clock = std::function<std::chrono::milliseconds()>;
  // Called once, at the first click: the start of the program does not
  // wait for the stroke data.
  using LoadStrokes = std::function<StrokeLibrary()>;

  // The view must outlive the drawing.
  StrokeOrderDrawing(MainWindowView& view, LoadStrokes load, Clock now);

  // The pencil's click: starts again from the first stroke; does nothing
  // when the grid shows no character with stroke data.
  void Start();
  // A tick of the drawing's frames: the next frame, or the end.
  void Tick();
  // Ends the drawing; the grid shows its character again.
  void Stop();
  // The lesson has given the grid `character`: a drawing of another ends.
  void CharacterShown(const std::string& character);

  bool drawing() const { return strokeCount_ > 0; }

 private:
  MainWindowView& view_;
  LoadStrokes load_;
  Clock now_;
  std::optional<StrokeLibrary> library_;
  std::string character_;  // the grid's character when the drawing started
  int strokeCount_ = 0;    // 0: not drawing
  std::chrono::milliseconds startedAt_{};
  int shown_ = -1;
};

// The program's steady clock.
std::chrono::milliseconds SteadyNow();

}  // namespace shizi
