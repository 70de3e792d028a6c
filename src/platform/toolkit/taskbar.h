// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeping a window out of the taskbar. Qt has no flag for it, so on X11 the
// window gets _NET_WM_STATE_SKIP_TASKBAR itself, before it is first shown,
// where the window manager reads it. Elsewhere this does nothing.
class QWidget;

namespace shizi::ui {

void KeepOutOfTaskbar(QWidget& window);

}  // namespace shizi::ui
