// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pencil beside the writing grid: a click on it draws the character of
// the display label stroke by stroke, in writing order, on the stroke board
// over the grid, at a pace a child can follow; then the board hides and the
// label's own character shows again. The drawing belongs to the character
// it started with: once the label shows another, it ends. Interface thread
// only, like every handler.
#include <chrono>
#include <functional>
#include <optional>

#include "strokes/stroke_file.h"

namespace shizi {

// How much of a character of `strokes` strokes shows `elapsed` after the
// pencil was clicked, in the board's thousandths of strokes; nothing once
// the drawing is over.
std::optional<int> StrokesShownAt(std::chrono::milliseconds elapsed, int strokes);

class StrokeOrderDrawing {
 public:
  // A steady clock, injected so that tests need not wait for the pace.
  using Clock = std::function<std::chrono::milliseconds()>;
  // Called once, at the first click: the start of the program does not
  // wait for the stroke data.
  using LoadStrokes = std::function<StrokeLibrary()>;

  StrokeOrderDrawing(LoadStrokes load, Clock now);

  // The pencil's click: starts again from the first stroke; does nothing
  // when the label shows no character with stroke data.
  void Start();
  // The stroke timer's tick: the next frame, or the end.
  void Tick();
  // Hides the board and stops the timer.
  void Stop();

  bool drawing() const { return strokeCount_ > 0; }

 private:
  LoadStrokes load_;
  Clock now_;
  std::optional<StrokeLibrary> library_;
  std::string character_;  // the display label's text when the drawing started
  int strokeCount_ = 0;    // 0: not drawing
  std::chrono::milliseconds startedAt_{};
  int shown_ = -1;
};

// The program's steady clock.
std::chrono::milliseconds SteadyNow();

}  // namespace shizi
