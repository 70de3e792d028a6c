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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage still_;
  QByteArray bytes_;  // a view of the layout's bytes, which last the whole run
  QBuffer buffer_;
  std::unique_ptr<QMovie> movie_;
};

// No properties or events of its own.
class PictureBoxControl final : public Control {
 public:
  PictureBoxControl(const ControlLayout& layout, QWidget* parent)
      : box_(new PictureBox(layout, parent)) {}
  QWidget* widget() const override { return box_; }
  void Raise(Event) override {}

 private:
  PictureBox* box_;  // owned by its parent widget
};

}  // namespace shizi::ui
