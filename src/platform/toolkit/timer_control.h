// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A layout's timer: Period in milliseconds (0: still) and Periodic. The
// period its layout gives starts only once its window's Created handler
// has run; a period written starts at once.
#include <QTimer>
#include <functional>

#include "platform/toolkit/control.h"
#include "platform/toolkit/layout.h"

namespace shizi::ui {

class TimerControl final : public Control {
 public:
  TimerControl(const ControlLayout& layout, QObject* owner, HandlerRunner run);
  ~TimerControl() override;

  void Raise(Event event) override;
  void StartTicking() override;

  // Whether every layout timer keeps still, asked whenever one would
  // start. Unset, they tick; the testing contract sets it.
  static void SetKeepStill(std::function<bool()> keepStill);

 private:
  PropertyValue ReadOwn(int number) const override;
  bool WriteOwn(int number, const PropertyValue& value) override;

  QTimer* timer_;  // owned by the window
  int period_;
  Handler onPeriodic_;
  HandlerRunner run_;
};

}  // namespace shizi::ui
