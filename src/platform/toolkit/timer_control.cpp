// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/timer_control.h"

#include <utility>

namespace shizi::ui {
namespace {

std::function<bool()>& KeepStill() {
  static std::function<bool()> keepStill;
  return keepStill;
}

}  // namespace

TimerControl::TimerControl(const ControlLayout& layout, QObject* owner, HandlerRunner run)
    : timer_(new QTimer(owner)),
      period_(layout.period),
      onPeriodic_(layout.onPeriodic),
      run_(std::move(run)) {
  timer_->setObjectName(QString::fromStdString(layout.name));
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Raise(Event::Periodic); });
}

TimerControl::~TimerControl() { timer_->stop(); }

void TimerControl::Raise(Event event) {
  if (event == Event::Periodic) run_(onPeriodic_);
}

void TimerControl::StartTicking() {
  if (KeepStill() && KeepStill()()) {
    timer_->stop();
    return;
  }
  if (period_ > 0 && !timer_->isActive()) timer_->start(period_);
}

void TimerControl::SetKeepStill(std::function<bool()> keepStill) {
  KeepStill() = std::move(keepStill);
}

PropertyValue TimerControl::ReadOwn(int number) const {
  if (number == kPeriod) return period_;
  return {};
}

bool TimerControl::WriteOwn(int number, const PropertyValue& value) {
  const int* period = std::get_if<int>(&value);
  if (number != kPeriod || !period) return false;
  if (*period == period_) return true;
  period_ = *period;
  timer_->stop();
  StartTicking();
  return true;
}

}  // namespace shizi::ui
