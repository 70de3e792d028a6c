// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The read-only, multi-line text box: wraps at its width, scrolls
// vertically, can be selected and copied but not changed.
#include <QPlainTextEdit>

#include "platform/toolkit/layout.h"

namespace shizi::ui {

QPlainTextEdit* MakeEditBox(const ControlLayout& layout, QWidget* parent);

}  // namespace shizi::ui
