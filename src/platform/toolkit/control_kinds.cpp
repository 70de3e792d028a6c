// SPDX-License-Identifier: GPL-3.0-or-later
// The layout table's control kinds and the class that makes each: a new
// kind is its own class and one row here.
#include <utility>

#include "platform/toolkit/control.h"
#include "platform/toolkit/edit_box.h"
#include "platform/toolkit/face_button.h"
#include "platform/toolkit/page_control.h"
#include "platform/toolkit/picture_box.h"
#include "platform/toolkit/picture_button.h"
#include "platform/toolkit/stroke_board.h"
#include "platform/toolkit/timer_control.h"
#include "platform/toolkit/trans_label.h"

namespace shizi::ui {
namespace {

using Maker = std::unique_ptr<Control> (*)(const ControlLayout&, QWidget*, HandlerRunner);

template <typename Kind>
std::unique_ptr<Control> WithEvents(const ControlLayout& layout, QWidget* parent,
                                    HandlerRunner run) {
  return std::make_unique<Kind>(layout, parent, std::move(run));
}

template <typename Kind>
std::unique_ptr<Control> Plain(const ControlLayout& layout, QWidget* parent, HandlerRunner) {
  return std::make_unique<Kind>(layout, parent);
}

constexpr std::pair<ControlKind, Maker> kKinds[] = {
    {ControlKind::TransLabel, WithEvents<TransLabelControl>},
    {ControlKind::PicBtn, WithEvents<PictureButtonControl>},
    {ControlKind::Button, WithEvents<FaceButtonControl>},
    {ControlKind::Timer, WithEvents<TimerControl>},
    {ControlKind::PicBox, Plain<PictureBoxControl>},
    {ControlKind::EditBox, Plain<EditBoxControl>},
    {ControlKind::PageControl, Plain<PageControlControl>},
    {ControlKind::StrokeBoard, Plain<StrokeBoardControl>},
};

}  // namespace

std::unique_ptr<Control> MakeControl(const ControlLayout& layout, QWidget* parent,
                                     HandlerRunner run) {
  for (const auto& [kind, make] : kKinds)
    if (kind == layout.kind) return make(layout, parent, std::move(run));
  // Every kind has its row; a label stands in should one be missing.
  return WithEvents<TransLabelControl>(layout, parent, std::move(run));
}

}  // namespace shizi::ui
