// SPDX-License-Identifier: GPL-3.0-or-later
#include "flows/stroke_order.h"

#include "platform/text/text_codec.h"

namespace shizi {
namespace {

using std::chrono::milliseconds;

// About half a second a stroke and a short pause after it; first the faint
// character alone, and at the end the whole drawing stays a moment before
// the grid's own character comes back.
constexpr milliseconds kLeadIn{300};
constexpr milliseconds kStroke{500};
constexpr milliseconds kPause{250};
constexpr milliseconds kHold{700};

}  // namespace

std::optional<int> StrokesShownAt(milliseconds elapsed, int strokes) {
  if (elapsed < kLeadIn) return 0;
  const milliseconds drawing = elapsed - kLeadIn;
  const milliseconds end = strokes * kStroke + (strokes - 1) * kPause + kHold;
  if (drawing >= end) return std::nullopt;
  const long long stroke = drawing / (kStroke + kPause);
  if (stroke >= strokes) return strokes * 1000;
  const milliseconds within = drawing % (kStroke + kPause);
  if (within >= kStroke) return static_cast<int>(stroke + 1) * 1000;
  return static_cast<int>(stroke * 1000 + within * 1000 / kStroke);
}

StrokeOrderDrawing::StrokeOrderDrawing(MainWindowView& view, LoadStrokes load, Clock now)
    : view_(view), load_(std::move(load)), now_(std::move(now)) {}

void StrokeOrderDrawing::Start() {
  Stop();
  if (!library_) library_ = load_();
  character_ = view_.CharacterShown();
  const auto found = library_->characters.find(GbkToUtf8(character_));
  if (character_.empty() || found == library_->characters.end()) return;
  strokeCount_ = static_cast<int>(found->second.size());
  startedAt_ = now_();
  shown_ = 0;
  view_.DrawStrokes(found->second);
}

void StrokeOrderDrawing::Tick() {
  if (!drawing()) return;
  const std::optional<int> shown = StrokesShownAt(now_() - startedAt_, strokeCount_);
  if (!shown) {
    Stop();
    return;
  }
  // During the pauses nothing changes and nothing is repainted.
  if (*shown == shown_) return;
  shown_ = *shown;
  view_.ShowStrokesDrawn(shown_);
}

void StrokeOrderDrawing::Stop() {
  strokeCount_ = 0;
  shown_ = -1;
  view_.StopDrawing();
}

void StrokeOrderDrawing::CharacterShown(const std::string& character) {
  if (drawing() && character != character_) Stop();
}

milliseconds SteadyNow() {
  return std::chrono::duration_cast<milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace shizi
