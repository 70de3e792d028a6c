// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A standard push button whose face shows a picture, centred at the
// picture's own size. The caption is kept as the button's text for
// accessibility but not drawn.
#include <QPushButton>

#include "platform/toolkit/control.h"
#include "platform/toolkit/layout.h"

namespace shizi::ui {

// Clicked; no properties of its own.
class FaceButtonControl final : public Control {
 public:
  FaceButtonControl(const ControlLayout& layout, QWidget* parent, HandlerRunner run);
  QWidget* widget() const override { return button_; }
  void Raise(Event event) override;

 private:
  QPushButton* button_;  // owned by its parent widget
  Handler onClicked_;
  HandlerRunner run_;
};

}  // namespace shizi::ui
