// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/picture_box.h"

#include <QPainter>
#include <algorithm>

#include "platform/toolkit/one_to_one.h"
#include "platform/toolkit/picture.h"

namespace shizi::ui {

PictureBox::PictureBox(const ControlLayout& layout, QWidget* parent)
    : QWidget(parent), still_(layout.picture) {
  // No background of its own: see-through pixels and the part the picture
  // does not reach show what lies behind (the window's picture, or the
  // button-face colour of a page).
  setAutoFillBackground(false);
  // Hidden before its window is first shown, it stays hidden until told.
  if (layout.hidden) hide();
  if (still_.isNull()) return;
  animation_ = layout.picture;
  PlayMovie(animation_, 0, !layout.hidden);
}

void PictureBox::PlayMovie(ByteBlock bytes, int frame, bool play, QSize frameSize) {
  if (movie_) movie_->stop();
  movie_.reset();
  buffer_.close();
  bytes_ = ByteView(bytes);
  buffer_.setData(bytes_);
  buffer_.open(QIODevice::ReadOnly);
  auto movie = std::make_unique<QMovie>(&buffer_);
  if (!movie->isValid() || movie->frameCount() <= 1) return;
  // Made at that size as they are read, and kept so.
  if (!frameSize.isEmpty()) movie->setScaledSize(frameSize);
  // The frames loop for ever: decode each once, not once a loop.
  movie->setCacheMode(QMovie::CacheAll);
  movie_ = std::move(movie);
  // Painted at once: ten frames a second would otherwise each go
  // through a posted request and one more wake-up of the event loop.
  QObject::connect(movie_.get(), &QMovie::frameChanged, this, [this] { repaint(); });
  // Some GIFs say to play once; the box always loops.
  QObject::connect(movie_.get(), &QMovie::finished, this, [this] { movie_->start(); });
  if (frame > 0) movie_->jumpToFrame(frame);
  // A hidden box starts its animation when it shows.
  if (play) movie_->start();
}

void PictureBox::SwitchMovieSize(bool doubleSize, QSize frameSize) {
  switchAsked_ = false;
  if (!movie_ || (doubleSize == doubleMovie_ && frameSize == frameSize_)) return;
  const ByteBlock bytes = doubleSize ? DoubleSizeArt(animation_) : animation_;
  if (bytes.empty()) return;
  const int frame = std::max(movie_->currentFrameNumber(), 0);
  const bool play = movie_->state() == QMovie::Running;
  doubleMovie_ = doubleSize;
  frameSize_ = frameSize;
  PlayMovie(bytes, frame, play, frameSize);
  update();
}

void PictureBox::showEvent(QShowEvent*) {
  if (!movie_) return;
  if (movie_->state() == QMovie::NotRunning)
    movie_->start();
  else
    movie_->setPaused(false);
}

void PictureBox::hideEvent(QHideEvent*) {
  if (movie_ && movie_->state() == QMovie::Running) movie_->setPaused(true);
}

bool PictureBox::ShowStill(ByteBlock picture) {
  ScaledPicture still(picture);
  if (still.isNull()) return false;
  if (movie_) movie_->stop();
  movie_.reset();
  still_ = std::move(still);
  update();
  return true;
}

void PictureBox::SetShift(int pixels) {
  shift_ = pixels;
  update();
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
  if (!movie_) {
    still_.Draw(painter, QPoint(shift_, 0));
    return;
  }
  const bool doubleSize = WantsDoubleSize(DrawingScale(painter));
  const QRectF area(QPointF(shift_, 0), QSizeF(still_.size()));
  // Double-size frames are made at the size they show at, where that is no
  // larger than they are, and copied one to one, rather than resampled at
  // every paint.
  QSize frameSize;
  if (doubleSize) {
    const QSize shown = OneToOneSize(painter, area);
    if (shown.width() <= 2 * still_.size().width() && shown.height() <= 2 * still_.size().height())
      frameSize = shown;
  }
  // The other size's frames start after the paint, which they would
  // otherwise repaint from inside; meanwhile this size's frame stands in.
  if ((doubleSize != doubleMovie_ || frameSize != frameSize_) && !switchAsked_) {
    switchAsked_ = true;
    QMetaObject::invokeMethod(
        this, [this, doubleSize, frameSize] { SwitchMovieSize(doubleSize, frameSize); },
        Qt::QueuedConnection);
  }
  const QPixmap frame = movie_->currentPixmap();
  if (!doubleMovie_) {
    painter.drawPixmap(shift_, 0, frame);
    return;
  }
  if (frame.size() == frameSize && DrawOneToOne(painter, area, frame.toImage())) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(area, frame, QRectF(frame.rect()));
  painter.restore();
}

PictureBoxControl::PictureBoxControl(const ControlLayout& layout, QWidget* parent)
    : box_(new PictureBox(layout, parent)), picture_(layout.picture) {}

PropertyValue PictureBoxControl::ReadOwn(int number) const {
  if (number == kVisible) return box_->isHidden() ? 0 : 1;
  if (number == kPicture) return picture_;
  if (number == kPictureShift) return box_->shift();
  return {};
}

bool PictureBoxControl::WriteOwn(int number, const PropertyValue& value) {
  if (const int* amount = std::get_if<int>(&value)) {
    if (number == kVisible)
      box_->setVisible(*amount != 0);
    else if (number == kPictureShift)
      box_->SetShift(*amount);
    else
      return false;
    return true;
  }
  const ByteBlock* picture = std::get_if<ByteBlock>(&value);
  if (number != kPicture || !picture || !box_->ShowStill(*picture)) return false;
  picture_ = *picture;
  return true;
}

}  // namespace shizi::ui
