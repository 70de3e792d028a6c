// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A press that acts only once held for the classroom's two seconds, with a
// ring filling round the control meanwhile; a shorter press does nothing.
// Interface thread only.
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/toolkit/hold_gate.h"

namespace shizi::ui {

class HoldRing : public QWidget {
 public:
  // Stands round `control`, in its parent; `act` runs when a hold is done.
  HoldRing(QWidget* control, std::function<void()> act);

  void Press();
  void Release();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Look();

  QWidget* control_;
  std::function<void()> act_;
  HoldGate gate_;
  QTimer look_;
};

}  // namespace shizi::ui
