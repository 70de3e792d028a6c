// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/trans_label.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/text/text_codec.h"
#include "platform/toolkit/display_mode.h"
#include "platform/toolkit/font_faces.h"

namespace shizi::ui {
namespace {

constexpr int kShadowOffset = 2;
// The halo: the text drawn faintly at every offset within this radius.
constexpr int kGlowRadius = 4;
constexpr int kGlowAlpha = 48;

}  // namespace

TransLabel::TransLabel(const ControlLayout& layout, QWidget* parent)
    : QWidget(parent),
      colour_(layout.color.r, layout.color.g, layout.color.b),
      alignment_(Qt::AlignVCenter |
                 (layout.align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft)),
      shadow_(layout.effect == Effect::Shadow) {
  setFont(MakeFont(layout.font));
  setAutoFillBackground(false);
  SetText(layout.text);
  if (layout.holdInClassroom && InClassroom())
    hold_ = new HoldRing(this, [this] {
      if (onLeftButtonDown_) onLeftButtonDown_();
    });
}

void TransLabel::SetText(std::string gbkText) {
  gbkText_ = std::move(gbkText);
  shownText_ = QString::fromStdString(GbkToUtf8(gbkText_));
  // Not opaque, so this repaints the parent's picture under the whole label
  // first: nothing of the old text stays.
  update();
}

void TransLabel::SetGlow(int rgb) {
  glow_ = rgb < 0 ? -1 : (rgb & 0xffffff);
  update();
}

void TransLabel::SetTextShift(int pixels) {
  textShift_ = pixels;
  update();
}

void TransLabel::paintEvent(QPaintEvent*) {
  if (shownText_.isEmpty()) return;
  QPainter painter(this);
  painter.setFont(font());
  // One line, clipped at the edges, '&' drawn as itself.
  const int flags = static_cast<int>(alignment_) | Qt::TextSingleLine;
  const QRect place = rect().translated(textShift_, 0);
  if (glow_ >= 0) {
    QColor halo = QColor::fromRgb(static_cast<QRgb>(glow_));
    halo.setAlpha(kGlowAlpha);
    painter.setPen(halo);
    for (int dy = -kGlowRadius; dy <= kGlowRadius; dy += 2)
      for (int dx = -kGlowRadius; dx <= kGlowRadius; dx += 2)
        if (dx * dx + dy * dy <= kGlowRadius * kGlowRadius)
          painter.drawText(place.translated(dx, dy), flags, shownText_);
  }
  if (shadow_) {
    painter.setPen(Qt::black);
    painter.drawText(place.translated(kShadowOffset, kShadowOffset), flags, shownText_);
  }
  painter.setPen(colour_);
  painter.drawText(place, flags, shownText_);
}

void TransLabel::mousePressEvent(QMouseEvent* event) {
  // The label takes the press whether or not a handler is bound: what lies
  // under it is not clicked.
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  if (hold_) {
    hold_->Press();
    return;
  }
  if (onLeftButtonDown_) onLeftButtonDown_();
}

void TransLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (hold_ && event->button() == Qt::LeftButton) hold_->Release();
}

TransLabelControl::TransLabelControl(const ControlLayout& layout, QWidget* parent,
                                     HandlerRunner run)
    : label_(new TransLabel(layout, parent)),
      onLeftButtonDown_(layout.onLeftButtonDown),
      run_(std::move(run)) {
  label_->SetOnLeftButtonDown([this] { Raise(Event::LeftButtonDown); });
}

void TransLabelControl::Raise(Event event) {
  if (event == Event::LeftButtonDown) run_(onLeftButtonDown_);
}

PropertyValue TransLabelControl::ReadOwn(int number) const {
  if (number == kText) return label_->text();
  if (number == kGlow) return label_->glow();
  if (number == kTextShift) return label_->textShift();
  return {};
}

bool TransLabelControl::WriteOwn(int number, const PropertyValue& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) {
    if (number != kText) return false;
    label_->SetText(*text);
    return true;
  }
  const int* amount = std::get_if<int>(&value);
  if (!amount) return false;
  if (number == kGlow) {
    label_->SetGlow(*amount);
    return true;
  }
  if (number != kTextShift) return false;
  label_->SetTextShift(*amount);
  return true;
}

}  // namespace shizi::ui
