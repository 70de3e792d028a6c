// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/picture_box.h"

#include <QPainter>

#include "platform/toolkit/picture.h"

namespace shizi::ui {

PictureBox::PictureBox(const ControlLayout& layout, QWidget* parent)
    : QWidget(parent), still_(DecodePicture(layout.picture)) {
  // No background of its own: see-through pixels and the part the picture
  // does not reach show what lies behind (the window's picture, or the
  // button-face colour of a page).
  setAutoFillBackground(false);
  if (still_.isNull()) return;

  bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(layout.picture.data),
                                   static_cast<qsizetype>(layout.picture.size));
  buffer_.setData(bytes_);
  buffer_.open(QIODevice::ReadOnly);
  auto movie = std::make_unique<QMovie>(&buffer_);
  if (movie->isValid() && movie->frameCount() > 1) {
    // The frames loop for ever: decode each once, not once a loop.
    movie->setCacheMode(QMovie::CacheAll);
    movie_ = std::move(movie);
    // Painted at once: ten frames a second would otherwise each go
    // through a posted request and one more wake-up of the event loop.
    QObject::connect(movie_.get(), &QMovie::frameChanged, this, [this] { repaint(); });
    // Some GIFs say to play once; the box always loops.
    QObject::connect(movie_.get(), &QMovie::finished, this, [this] { movie_->start(); });
    movie_->start();
  }
}

PictureBox::~PictureBox() {
  if (movie_) movie_->stop();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (still_.isNull()) {
    DrawPlaceholder(painter, rect());
    return;
  }
  if (movie_)
    painter.drawPixmap(0, 0, movie_->currentPixmap());
  else
    painter.drawImage(0, 0, still_);
}

}  // namespace shizi::ui
