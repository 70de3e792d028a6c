// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A button drawn only by its picture, at the picture's own size from the
// top-left corner. With white see-through, white pixels and everything
// beyond the picture are not part of the button: they neither draw nor take
// clicks, so the button has the outline of its artwork.
#include <QAbstractButton>
#include <QRegion>

#include "platform/toolkit/control.h"
#include "platform/toolkit/layout.h"
#include "platform/toolkit/scaled_picture.h"

namespace shizi::ui {

class PictureButton : public QAbstractButton {
 public:
  PictureButton(const ControlLayout& layout, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void UpdateShape();

  ScaledPicture normal_;  // null: no artwork yet, a placeholder fills the button
  ScaledPicture hot_;
  QRegion artwork_;  // the pixels of the normal picture that belong to the button
};

// Width (writing keeps position and height) and Clicked.
class PictureButtonControl final : public Control {
 public:
  PictureButtonControl(const ControlLayout& layout, QWidget* parent, HandlerRunner run);
  QWidget* widget() const override { return button_; }
  void Raise(Event event) override;

 private:
  PropertyValue ReadOwn(int number) const override;
  bool WriteOwn(int number, const PropertyValue& value) override;

  PictureButton* button_;  // owned by its parent widget
  Handler onClicked_;
  HandlerRunner run_;
};

}  // namespace shizi::ui
