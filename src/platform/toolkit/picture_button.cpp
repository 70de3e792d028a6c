// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/picture_button.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>

#include "platform/toolkit/picture.h"

namespace shizi::ui {
namespace {

// The pixels that are not pure white: a mask in which white is see-through.
QRegion NonWhiteRegion(const QImage& flat) {
  // Only exact white drops out; a pixel of 254, 255, 255 still belongs to the button.
  return QRegion(QPixmap::fromImage(flat).createMaskFromColor(Qt::white, Qt::MaskInColor));
}

}  // namespace

PictureButton::PictureButton(const ControlLayout& layout, QWidget* parent)
    : QAbstractButton(parent), normal_(layout.picture), hot_(layout.hotPicture) {
  // A click leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  if (!normal_.isNull()) {
    if (layout.whiteSeeThrough) {
      artwork_ = NonWhiteRegion(FlattenOnWhite(normal_.Single()));
    } else {
      artwork_ = QRegion(QRect(QPoint(0, 0), normal_.size()));
    }
  }
}

// Runs from resizeEvent alone; the constructor only prepares artwork_, so the mask first appears
// with the first resize event.
void PictureButton::UpdateShape() {
  if (normal_.isNull()) {
    clearMask();
    return;
  }
  // artwork_ itself stays uncut: a 40-pixel-wide picture in a button narrowed to 30 loses 10
  // columns here and gets them back when the button widens.
  const QRegion shape = artwork_.intersected(rect());
  // An empty mask would mean "no mask", the whole rectangle; a region
  // outside the button means none of it instead.
  setMask(shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape);
}

void PictureButton::resizeEvent(QResizeEvent* event) {
  UpdateShape();
  QAbstractButton::resizeEvent(event);
}

// The placeholder takes clicks over its whole rectangle. With a picture both tests count, as
// artwork_ may reach past the button's edge.
bool PictureButton::hitButton(const QPoint& pos) const {
  if (normal_.isNull()) return rect().contains(pos);
  return rect().contains(pos) && artwork_.contains(pos);
}

void PictureButton::enterEvent(QEnterEvent* event) {
  // paintEvent picks the picture from underMouse(), so entering and leaving need no state of their
  // own, just a repaint.
  update();
  QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event) {
  update();
  QAbstractButton::leaveEvent(event);
}

// The mask comes from the normal picture alone, so parts of the hot picture outside that shape are
// cut off.
void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (normal_.isNull()) {
    DrawPlaceholder(painter, rect());
    return;
  }
  // No pressed picture: while pressed the normal one shows.
  const bool hot = underMouse() && !isDown() && !hot_.isNull();
  (hot ? hot_ : normal_).Draw(painter, QPoint(0, 0));
}

PictureButtonControl::PictureButtonControl(const ControlLayout& layout, QWidget* parent,
                                           HandlerRunner run)
    : button_(new PictureButton(layout, parent)),
      onClicked_(layout.onClicked),
      run_(std::move(run)) {
  QObject::connect(button_, &QAbstractButton::clicked, button_, [this] { Raise(Event::Clicked); });
}

void PictureButtonControl::Raise(Event event) {
  if (event == Event::Clicked) run_(onClicked_);
}

PropertyValue PictureButtonControl::ReadOwn(int number) const {
  if (number == kWidth) return button_->width();
  return {};
}

bool PictureButtonControl::WriteOwn(int number, const PropertyValue& value) {
  // Null when the value holds no int; that, a negative width or another property number changes
  // nothing and returns false. Zero is accepted.
  const int* width = std::get_if<int>(&value);
  if (number != kWidth || !width || *width < 0) return false;
  // The resize event that follows fits the mask to the new width.
  button_->resize(*width, button_->height());
  return true;
}

}  // namespace shizi::ui
