// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A standard push button whose face shows a picture, centred at the
// picture's own size. The caption is kept as the button's text for
// accessibility but not drawn.
#include <QPushButton>

#include "platform/toolkit/layout.h"

namespace shizi::ui {

QPushButton* MakeFaceButton(const ControlLayout& layout, QWidget* parent);

}  // namespace shizi::ui
