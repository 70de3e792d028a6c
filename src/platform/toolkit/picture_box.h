// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows a picture at its own size from the top-left corner, clipped to the
// box, without a border; an animated GIF plays its frames in a loop.
#include <QBuffer>
#include <QMovie>
#include <QWidget>
#include <memory>

#include "platform/toolkit/control.h"
#include "platform/toolkit/layout.h"
#include "platform/toolkit/scaled_picture.h"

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
  // The frames of BYTES from FRAME on, playing or standing still, made at
  // FRAMESIZE (empty: their own).
  void PlayMovie(ByteBlock bytes, int frame, bool play, QSize frameSize = {});
  // Goes on with the frames of the size asked for, where there is one,
  // made at FRAMESIZE.
  void SwitchMovieSize(bool doubleSize, QSize frameSize);

  ScaledPicture still_;
  ByteBlock animation_;  // the layout's bytes, which last the whole run
  bool doubleMovie_ = false;
  QSize frameSize_;  // what the movie's frames are made at; empty: their own size
  bool switchAsked_ = false;
  QByteArray bytes_;  // a view of the bytes the movie plays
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
