// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts of the layouts as Qt fonts. The layouts name Windows faces that a
// Debian desktop lacks; the substitutes are chosen here, in one table.
#include <QFont>
#include <QStringList>

#include "platform/toolkit/layout.h"

namespace shizi::ui {

QFont MakeFont(const Font& font);

}  // namespace shizi::ui
