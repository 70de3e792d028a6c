// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/trans_label.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/text/text_codec.h"
#include "platform/toolkit/font_faces.h"

namespace shizi::ui {
namespace {

constexpr int kShadowOffset = 2;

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
}

void TransLabel::SetText(std::string gbkText) {
  gbkText_ = std::move(gbkText);
  shownText_ = QString::fromStdString(GbkToUtf8(gbkText_));
  // Not opaque, so this repaints the parent's picture under the whole label
  // first: nothing of the old text stays.
  update();
}

void TransLabel::paintEvent(QPaintEvent*) {
  if (shownText_.isEmpty()) return;
  QPainter painter(this);
  painter.setFont(font());
  // One line, clipped at the edges, '&' drawn as itself.
  const int flags = static_cast<int>(alignment_) | Qt::TextSingleLine;
  if (shadow_) {
    painter.setPen(Qt::black);
    painter.drawText(rect().translated(kShadowOffset, kShadowOffset), flags, shownText_);
  }
  painter.setPen(colour_);
  painter.drawText(rect(), flags, shownText_);
}

void TransLabel::mousePressEvent(QMouseEvent* event) {
  // The label takes the press whether or not a handler is bound: what lies
  // under it is not clicked.
  event->accept();
  if (event->button() == Qt::LeftButton && onLeftButtonDown_) onLeftButtonDown_();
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
  return {};
}

bool TransLabelControl::WriteOwn(int number, const PropertyValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  if (number != kText || !text) return false;
  label_->SetText(*text);
  return true;
}

}  // namespace shizi::ui
