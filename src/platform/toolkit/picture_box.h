// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows a picture at its own size from the top-left corner, clipped to the
// box, without a border; an animated GIF plays its frames in a loop.
#include <QBuffer>
#include <QImage>
#include <QMovie>
#include <QWidget>
#include <memory>

#include "platform/toolkit/control.h"
#include "platform/toolkit/layout.h"

namespace shizi::ui {

class PictureBox : public QWidget {
 public:
  PictureBox(const ControlLayout& layout, QWidget* parent);
  ~PictureBox() override;
  // A still picture from now on, in place of the layout's; false when the
  // bytes are no picture.
  bool ShowStill(ByteBlock picture);
  int shift() const { return shift_; }
  void SetShift(int pixels);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A hidden box's animation stands still: it would wake the program ten
  // times a second for nothing.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QImage still_;
  QByteArray bytes_;  // a view of the layout's bytes, which last the whole run
  QBuffer buffer_;
  std::unique_ptr<QMovie> movie_;
  int shift_ = 0;
};

// Visible, Picture and PictureShift; no events.
class PictureBoxControl final : public Control {
 public:
  PictureBoxControl(const ControlLayout& layout, QWidget* parent);
  QWidget* widget() const override { return box_; }
  void Raise(Event) override {}

 private:
  PropertyValue ReadOwn(int number) const override;
  bool WriteOwn(int number, const PropertyValue& value) override;

  PictureBox* box_;  // owned by its parent widget
  ByteBlock picture_;
};

}  // namespace shizi::ui
