// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label without a background of its own: the parent's picture shows
// through and only the text is drawn. It still takes mouse presses over its
// whole rectangle, also with no text, so it serves as a click area over a
// painted sign.
#include <QColor>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/toolkit/control.h"
#include "platform/toolkit/hold_ring.h"
#include "platform/toolkit/layout.h"

namespace shizi::ui {

class TransLabel : public QWidget {
 public:
  TransLabel(const ControlLayout& layout, QWidget* parent);

  const std::string& text() const { return gbkText_; }
  void SetText(std::string gbkText);
  int glow() const { return glow_; }
  void SetGlow(int rgb);
  int textShift() const { return textShift_; }
  void SetTextShift(int pixels);
  void SetOnLeftButtonDown(std::function<void()> handler) {
    onLeftButtonDown_ = std::move(handler);
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::string gbkText_;  // exactly the bytes written; read back unchanged
  QString shownText_;
  QColor colour_;
  Qt::Alignment alignment_;
  bool shadow_;
  int glow_ = -1;  // 0xRRGGBB, or -1 for none
  int textShift_ = 0;
  std::function<void()> onLeftButtonDown_;
  HoldRing* hold_ = nullptr;  // in the classroom, for a label that asks for it
};

// Text (GBK), Glow, TextShift and LeftButtonDown.
class TransLabelControl final : public Control {
 public:
  TransLabelControl(const ControlLayout& layout, QWidget* parent, HandlerRunner run);
  QWidget* widget() const override { return label_; }
  void Raise(Event event) override;

 private:
  PropertyValue ReadOwn(int number) const override;
  bool WriteOwn(int number, const PropertyValue& value) override;

  TransLabel* label_;  // owned by its parent widget
  Handler onLeftButtonDown_;
  HandlerRunner run_;
};

}  // namespace shizi::ui
