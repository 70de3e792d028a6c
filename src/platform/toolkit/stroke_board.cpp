// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/stroke_board.h"

#include <QEvent>
#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/toolkit/layout_window.h"
#include "platform/toolkit/scaled_picture.h"

namespace shizi::ui {
namespace {

// The stroke data's box: 1024 units a side, y pointing up, its top at 900.
constexpr double kBoxSize = 1024;
constexpr double kBoxTop = 900;
// The pen that grows a stroke is wider than any stroke, so that the outline
// alone decides the stroke's shape; its round end leads the growth.
constexpr double kPenWidth = 150;
// The median starts inside the stroke; stretched back this far, the pen's
// first touch covers the stroke's rounded start.
constexpr double kStartStretch = 60;
// The whole character, faintly, so that a child sees where the strokes go.
const QColor kFaintCharacter(221, 221, 221);

QPointF Point(const StrokePoint& p) { return {double(p.x), double(p.y)}; }

QPainterPath Outline(const StrokeShape& stroke) {
  QPainterPath path;
  std::size_t next = 0;
  auto take = [&] {
    return next < stroke.points.size() ? Point(stroke.points[next++]) : QPointF();
  };
  for (OutlineVerb verb : stroke.verbs) {
    switch (verb) {
      case OutlineVerb::Move:
        path.moveTo(take());
        break;
      case OutlineVerb::Line:
        path.lineTo(take());
        break;
      case OutlineVerb::Quad: {
        const QPointF control = take();
        path.quadTo(control, take());
        break;
      }
      case OutlineVerb::Cubic: {
        const QPointF first = take(), second = take();
        path.cubicTo(first, second, take());
        break;
      }
      case OutlineVerb::Close:
        path.closeSubpath();
        break;
    }
  }
  path.setFillRule(Qt::WindingFill);
  return path;
}

QPolygonF Median(const StrokeShape& stroke) {
  QPolygonF line;
  for (const StrokePoint& p : stroke.median) line << Point(p);
  if (line.size() >= 2 && line[0] != line[1]) {
    QLineF back(line[0], line[1]);
    back.setLength(-kStartStretch);
    line.prepend(back.p2());
  }
  return line;
}

// The first `fraction` of the line's length.
QPolygonF FirstPart(const QPolygonF& line, double fraction) {
  double total = 0;
  for (int i = 1; i < line.size(); ++i) total += QLineF(line[i - 1], line[i]).length();
  double left = total * std::clamp(fraction, 0.0, 1.0);
  QPolygonF part;
  if (line.isEmpty()) return part;
  part << line[0];
  for (int i = 1; i < line.size() && left > 0; ++i) {
    QLineF segment(line[i - 1], line[i]);
    if (segment.length() >= left) {
      segment.setLength(left);
      part << segment.p2();
      break;
    }
    part << line[i];
    left -= segment.length();
  }
  return part;
}

}  // namespace

StrokeBoard::StrokeBoard(const ControlLayout& layout,
                         std::function<QImage(double scale)> background, QWidget* parent)
    : QWidget(parent),
      makeBackground_(std::move(background)),
      colour_(layout.color.r, layout.color.g, layout.color.b) {
  // It paints every pixel of its rectangle, the window's picture under it
  // included, so what lies below is not painted first: neither the
  // picture, at every frame, nor the grid's label, which keeps the shown
  // character as its text and takes the clicks on the grid while the board
  // draws (a hidden label would take none, an emptied one would no longer
  // say what is shown).
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void StrokeBoard::SetStrokes(CharacterStrokes strokes) {
  strokes_ = std::move(strokes);
  outlines_.clear();
  medians_.clear();
  for (const StrokeShape& stroke : strokes_) {
    outlines_.push_back(Outline(stroke));
    medians_.push_back(Median(stroke));
  }
  stillFinished_ = -1;
  SetShown(-1);
}

void StrokeBoard::SetShown(int thousandths) {
  shown_ = thousandths < 0 ? -1 : std::min(thousandths, static_cast<int>(strokes_.size()) * 1000);
  if (shown_ < 0) {
    hide();
    return;
  }
  show();
  update();
}

void StrokeBoard::FitToScale(double scale) {
  const QSize pixels = PixelsAt(scale);
  // The box, square, as large as the board allows, in its middle.
  const double fit = std::min(width(), height()) / kBoxSize;
  toBoard_ =
      QTransform::fromScale(double(pixels.width()) / width(), double(pixels.height()) / height());
  toBoard_.translate((width() - kBoxSize * fit) / 2, (height() - kBoxSize * fit) / 2);
  toBoard_.scale(fit, -fit);
  toBoard_.translate(0, -kBoxTop);
  layer_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  still_ = QImage(pixels, QImage::Format_RGB32);
  background_ = makeBackground_ ? makeBackground_(scale) : QImage();
  scale_ = scale;
  stillFinished_ = -1;
}

void StrokeBoard::changeEvent(QEvent* event) {
  // The button-face colour may stand behind the strokes.
  if (event->type() == QEvent::PaletteChange) stillFinished_ = -1;
  QWidget::changeEvent(event);
}

void StrokeBoard::PaintStill(int finished) {
  QPainter painter(&still_);
  if (background_.isNull())
    painter.fillRect(still_.rect(), palette().color(QPalette::Button));
  else
    painter.drawImage(0, 0, background_);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setTransform(toBoard_);
  for (int i = 0; i < static_cast<int>(outlines_.size()); ++i)
    painter.fillPath(outlines_[i], i < finished ? colour_ : kFaintCharacter);
  stillFinished_ = finished;
}

void StrokeBoard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const double scale = DrawingScale(painter);
  if (scale != scale_ || still_.size() != PixelsAt(scale)) FitToScale(scale);
  const QRectF all(rect());
  if (shown_ < 0) {
    if (background_.isNull())
      painter.fillRect(rect(), palette().color(QPalette::Button));
    else
      painter.drawImage(all, background_, QRectF(background_.rect()));
    return;
  }
  const int finished = shown_ / 1000;
  if (finished != stillFinished_) PaintStill(finished);
  painter.drawImage(all, still_, QRectF(still_.rect()));
  if (shown_ % 1000 > 0) DrawGrowingStroke(painter, finished, (shown_ % 1000) / 1000.0);
}

void StrokeBoard::DrawGrowingStroke(QPainter& painter, int stroke, double fraction) {
  // The pen's trace is drawn apart and cut to the outline there, so that
  // both edges are smoothed as the finished strokes' are. Composition acts
  // only where something is drawn: the cut erases everything around the
  // outline rather than keeping what lies inside it.
  layer_.fill(Qt::transparent);
  QPainter layer(&layer_);
  layer.setRenderHint(QPainter::Antialiasing);
  layer.setTransform(toBoard_);
  layer.setPen(QPen(colour_, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPolygonF part = FirstPart(medians_[stroke], fraction);
  if (part.size() == 1)
    layer.drawPoint(part[0]);
  else
    layer.drawPolyline(part);
  QPainterPath around;
  around.addRect(toBoard_.inverted().mapRect(QRectF(layer_.rect())));
  around.addPath(outlines_[stroke]);
  around.setFillRule(Qt::OddEvenFill);
  layer.setPen(Qt::NoPen);
  layer.setCompositionMode(QPainter::CompositionMode_DestinationOut);
  layer.fillPath(around, Qt::black);
  layer.end();
  painter.drawImage(QRectF(rect()), layer_, QRectF(layer_.rect()));
}

StrokeBoardControl::StrokeBoardControl(const ControlLayout& layout, QWidget* parent)
    : board_(new StrokeBoard(
          layout,
          [parent, area = QRect(layout.rect.left, layout.rect.top, layout.rect.width,
                                layout.rect.height)](double scale) {
            auto* window = dynamic_cast<LayoutWindow*>(parent->window());
            return window ? window->PictureUnder(area, scale) : QImage();
          },
          parent)) {}

PropertyValue StrokeBoardControl::ReadOwn(int number) const {
  if (number == kStrokes) return board_->strokes();
  if (number == kStrokesShown) return board_->shown();
  return {};
}

bool StrokeBoardControl::WriteOwn(int number, const PropertyValue& value) {
  if (number == kStrokes) {
    const CharacterStrokes* strokes = std::get_if<CharacterStrokes>(&value);
    if (!strokes) return false;
    board_->SetStrokes(*strokes);
    return true;
  }
  const int* shown = std::get_if<int>(&value);
  if (number != kStrokesShown || !shown) return false;
  board_->SetShown(*shown);
  return true;
}

}  // namespace shizi::ui
