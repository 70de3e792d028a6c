// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The read-only, multi-line text box: wraps at its width, scrolls
// vertically, can be selected and copied but not changed.
#include <QPlainTextEdit>

#include "platform/toolkit/control.h"
#include "platform/toolkit/layout.h"

namespace shizi::ui {

// No properties or events of its own.
class EditBoxControl final : public Control {
 public:
  EditBoxControl(const ControlLayout& layout, QWidget* parent);
  QWidget* widget() const override { return box_; }
  void Raise(Event) override {}

 private:
  void ShowPointer(const QCursor& cursor) override;

  QPlainTextEdit* box_;  // owned by its parent widget
};

}  // namespace shizi::ui
