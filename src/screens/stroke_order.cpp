// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/stroke_order.h"

#include "platform/text/text_codec.h"
#include "platform/toolkit/toolkit.h"
#include "screens/main_window_names.h"

namespace shizi {
namespace {

using std::chrono::milliseconds;
namespace mw = main_window;

// About half a second a stroke and a short pause after it; first the faint
// character alone, and at the end the whole drawing stays a moment before
// the label's own character comes back.
constexpr milliseconds kLeadIn{300};
constexpr milliseconds kStroke{500};
constexpr milliseconds kPause{250};
constexpr milliseconds kHold{700};
// 25 frames a second while drawing; no timer at all otherwise.
constexpr int kFrameMs = 40;

std::string DisplayText() {
  const ui::PropertyValue text = ui::ReadProperty(mw::kWindow, mw::kDisplayLabel, ui::kText);
  const std::string* gbk = std::get_if<std::string>(&text);
  return gbk ? *gbk : std::string{};
}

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

StrokeOrderDrawing::StrokeOrderDrawing(LoadStrokes load, Clock now)
    : load_(std::move(load)), now_(std::move(now)) {}

void StrokeOrderDrawing::Start() {
  Stop();
  if (!library_) library_ = load_();
  character_ = DisplayText();
  const auto found = library_->characters.find(GbkToUtf8(character_));
  if (character_.empty() || found == library_->characters.end()) return;
  strokeCount_ = static_cast<int>(found->second.size());
  startedAt_ = now_();
  ui::WriteProperty(mw::kWindow, mw::kStrokeBoard, ui::kStrokes, found->second);
  shown_ = 0;
  ui::WriteProperty(mw::kWindow, mw::kStrokeBoard, ui::kStrokesShown, shown_);
  ui::WriteProperty(mw::kWindow, mw::kStrokeTimer, ui::kPeriod, kFrameMs);
}

void StrokeOrderDrawing::Tick() {
  if (!drawing()) return;
  const std::optional<int> shown = StrokesShownAt(now_() - startedAt_, strokeCount_);
  if (!shown || DisplayText() != character_) {
    Stop();
    return;
  }
  // During the pauses nothing changes and nothing is repainted.
  if (*shown == shown_) return;
  shown_ = *shown;
  ui::WriteProperty(mw::kWindow, mw::kStrokeBoard, ui::kStrokesShown, shown_);
}

void StrokeOrderDrawing::Stop() {
  strokeCount_ = 0;
  shown_ = -1;
  ui::WriteProperty(mw::kWindow, mw::kStrokeTimer, ui::kPeriod, 0);
  ui::WriteProperty(mw::kWindow, mw::kStrokeBoard, ui::kStrokesShown, -1);
}

milliseconds SteadyNow() {
  return std::chrono::duration_cast<milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace shizi
