// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title of a message box that stands on the stage, where no window
// manager draws a frame round it: a strip across its top in the colours of
// a window's title bar, and a thin frame of the same colour round the
// rest, so that a parent still reads whether the box is an error or a
// notice. Interface thread only.
#include <QLabel>

namespace shizi::ui {

class BoxTitleStrip : public QLabel {
 public:
  // Shows BOX's window title across its top from now on; BOX owns it.
  explicit BoxTitleStrip(QWidget* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace shizi::ui
