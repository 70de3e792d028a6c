// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/box_title_strip.h"

#include <QEvent>
#include <QPainter>
#include <QPen>

namespace shizi::ui {
namespace {

// In layout pixels; on the stage they scale with the box.
constexpr int kFrameWidth = 2;
constexpr int kTitlePadding = 5;
constexpr int kTitleIndent = 8;

}  // namespace

BoxTitleStrip::BoxTitleStrip(QWidget* box) : QLabel(box->windowTitle(), box) {
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  setIndent(kTitleIndent);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
  colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
  setPalette(colours);
  setAutoFillBackground(true);
  // The keys stay with the box's button; a click on the strip does nothing.
  setFocusPolicy(Qt::NoFocus);
  const int height = fontMetrics().height() + 2 * kTitlePadding;
  setFixedHeight(height);
  // The box lays its text and button out below the strip and inside the
  // frame, and takes its size from them as it shows.
  box->setContentsMargins(kFrameWidth, height, kFrameWidth, kFrameWidth);
  box->installEventFilter(this);
  setGeometry(0, 0, box->width(), height);
}

bool BoxTitleStrip::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QWidget*>(watched);
  if (box && box == parentWidget()) {
    if (event->type() == QEvent::Resize) {
      setGeometry(0, 0, box->width(), height());
    } else if (event->type() == QEvent::Paint) {
      // Over the box's own background, before its contents.
      QPainter painter(box);
      painter.setPen(Qt::NoPen);
      painter.setBrush(palette().color(QPalette::Window));
      const QRect all = box->rect();
      painter.drawRect(0, 0, kFrameWidth, all.height());
      painter.drawRect(all.width() - kFrameWidth, 0, kFrameWidth, all.height());
      painter.drawRect(0, all.height() - kFrameWidth, all.width(), kFrameWidth);
    }
  }
  return QLabel::eventFilter(watched, event);
}

}  // namespace shizi::ui
