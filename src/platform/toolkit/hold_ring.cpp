// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/hold_ring.h"

#include <QPainter>

#include "platform/toolkit/display_mode.h"

namespace shizi::ui {
namespace {

constexpr int kMargin = 10;  // room round the control for the ring
constexpr int kRingWidth = 6;
// Often enough for the ring to fill smoothly.
constexpr int kLookMs = 30;

}  // namespace

HoldRing::HoldRing(QWidget* control, std::function<void()> act)
    : QWidget(control->parentWidget()),
      control_(control),
      act_(std::move(act)),
      gate_(kClassroomHold) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
  look_.setInterval(kLookMs);
  QObject::connect(&look_, &QTimer::timeout, this, [this] { Look(); });
}

void HoldRing::Press() {
  gate_.Press(HoldNow());
  setGeometry(control_->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
  show();
  raise();
  look_.start();
}

void HoldRing::Release() {
  gate_.Release();
  look_.stop();
  hide();
}

void HoldRing::Look() {
  if (!gate_.Done(HoldNow())) {
    update();
    return;
  }
  Release();
  if (act_) act_();
}

void HoldRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF ring = QRectF(rect()).adjusted(kRingWidth / 2.0, kRingWidth / 2.0, -kRingWidth / 2.0,
                                              -kRingWidth / 2.0);
  painter.setPen(QPen(QColor(255, 255, 255, 140), kRingWidth));
  painter.drawEllipse(ring);
  // Filled clockwise from the top, as a clock's hand goes.
  constexpr int kWhole = 360 * 16;
  const int span = static_cast<int>(gate_.Progress(HoldNow()) * kWhole);
  painter.setPen(QPen(QColor(255, 200, 0), kRingWidth, Qt::SolidLine, Qt::RoundCap));
  painter.drawArc(ring, 90 * 16, -span);
}

}  // namespace shizi::ui
