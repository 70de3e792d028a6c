// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/layout_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "platform/toolkit/display_mode.h"
#include "platform/toolkit/one_to_one.h"
#include "platform/toolkit/picture.h"
#include "platform/toolkit/pointer.h"
#include "platform/toolkit/scaled_picture.h"
#include "platform/toolkit/scene_stage.h"
#include "platform/toolkit/window_registry.h"

namespace shizi::ui {
namespace {

Qt::WindowFlags FlagsFor(WindowRole role) {
  // A tool window is transient and of utility type, which keeps it out of
  // the taskbar.
  const Qt::WindowFlags kind = role == WindowRole::Modal ? Qt::Tool : Qt::Window;
  return kind | Qt::FramelessWindowHint;
}

QImage FittedBackground(ByteBlock background, BackgroundFit fit, QSize size) {
  const QImage picture = DecodePicture(background);
  if (picture.isNull() || fit != BackgroundFit::Stretch) return picture;
  return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void DrawPart(QPainter& painter, const QRectF& to, const QImage& picture, const QRectF& from) {
  painter.drawImage(to, picture, from);
}
void DrawPart(QPainter& painter, const QRectF& to, const QPixmap& picture, const QRectF& from) {
  painter.drawPixmap(to, picture, from);
}

// Where an unscaled picture, shown at SHOWN, does not reach the window's
// edges, a window of its own shows the button face. ENLARGED on a stage
// that would be a light line between the picture and the bands that go on
// with it, so there the picture's last column and row go on to the edges
// instead. Each part starts a layout pixel inside the picture, so that no
// half-covered pixel at the seam lets the button face through. Drawn
// before the picture.
template <typename Picture>
void FillBeyondPicture(QPainter& painter, QSize window, QSizeF shown, const Picture& picture,
                       const QColor& face, bool enlarged) {
  const double w = window.width(), h = window.height();
  const double across = std::min(w, shown.width()), down = std::min(h, shown.height());
  const bool right = w > shown.width(), below = h > shown.height();
  if (!enlarged || !(right || below)) {
    painter.fillRect(QRect(QPoint(0, 0), window), face);
    return;
  }
  // Under the picture alone, for its see-through pixels.
  painter.fillRect(QRectF(0, 0, across, down), face);
  const double pw = picture.width(), ph = picture.height();
  // The part of the picture within the window, in its own pixels.
  const double seenW = pw * across / shown.width(), seenH = ph * down / shown.height();
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (right)
    DrawPart(painter, QRectF(across - 1, 0, w - across + 1, down), picture,
             QRectF(pw - 1, 0, 1, seenH));
  if (below)
    DrawPart(painter, QRectF(0, down - 1, across, h - down + 1), picture,
             QRectF(0, ph - 1, seenW, 1));
  if (right && below)
    DrawPart(painter, QRectF(across - 1, down - 1, w - across + 1, h - down + 1), picture,
             QRectF(pw - 1, ph - 1, 1, 1));
  painter.restore();
}

QString QtName(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

LayoutWindow* LayoutWindow::Create(const WindowLayout& layout, WindowRole role) {
  if (layout.width <= 0 || layout.height <= 0 || window_registry::Find(layout.name)) return nullptr;
  auto* window = new LayoutWindow(layout, role);
  if (!window->Build(layout) || !window_registry::Add(window)) {
    delete window;
    return nullptr;
  }
  return window;
}

LayoutWindow* MakeLayoutWindow(const WindowLayout& layout, WindowRole role) {
  LayoutWindow* made = LayoutWindow::Create(layout, role);
  if (!made) return nullptr;
  QPointer<LayoutWindow> window(made);
  window->Dispatch({}, Event::Created);
  if (window) window->StartLayoutTimers();
  return window.data();
}

LayoutWindow::LayoutWindow(const WindowLayout& layout, WindowRole role)
    : QWidget(nullptr, FlagsFor(role)),
      name_(layout.name),
      backgroundPicture_(layout.background),
      backgroundFit_(layout.fit),
      escapeCloses_(layout.escapeCloses),
      onCreated_(layout.onCreated) {
  setObjectName(QtName(name_));
  setWindowTitle(QString());
  setFixedSize(layout.width, layout.height);
  setAutoFillBackground(false);
  // Its paint covers every pixel. Without this Qt fills the window's colour
  // under it first, which shows through the pixels a stage's scale leaves
  // half covered at the window's edges.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (role == WindowRole::Modal) setWindowModality(Qt::ApplicationModal);

  // Centred on the whole screen, not on the work area.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect whole = screen->geometry();
    move(whole.left() + (whole.width() - layout.width) / 2,
         whole.top() + (whole.height() - layout.height) / 2);
  }
  const std::optional<QCursor> cursor = PointerFromCursorFile(layout.pointer);
  if (cursor) pointer_ = layout.pointer;
  setCursor(cursor.value_or(QCursor(Qt::ArrowCursor)));
}

LayoutWindow::~LayoutWindow() {
  // A window on a stage leaves it while it is whole: hidden half destroyed,
  // its stand-in on the stage would hand the focus to what is going.
  if (graphicsProxyWidget()) hide();
  // The controls go before the widgets they stand for, which the window
  // deletes as its children.
  controls_.clear();
  window_registry::Remove(this);
}

bool LayoutWindow::Build(const WindowLayout& layout) {
  std::set<std::string, std::less<>> names;
  for (const ControlLayout& c : layout.controls)
    if (!names.insert(c.name).second) return false;

  const HandlerRunner run = [this](const Handler& handler) { RunHandler(handler); };
  // The controls standing on a page after all others, so that their
  // container is there.
  for (const bool onPage : {false, true}) {
    for (const ControlLayout& c : layout.controls) {
      if (c.container.empty() == onPage) continue;
      Control* container = nullptr;
      if (onPage) {
        const auto found = controls_.find(c.container);
        if (found == controls_.end() || !found->second->HasPages()) return false;
        container = found->second.get();
      }
      std::unique_ptr<Control> control =
          MakeControl(c, container ? container->widget() : this, run);
      if (QWidget* widget = control->widget()) {
        widget->setObjectName(QtName(c.name));
        widget->setGeometry(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
        if (container) container->AddToPage(c.page, widget);
      }
      control->SetLayoutPointer(c.pointer);
      controls_.emplace(c.name, std::move(control));
    }
  }
  // Listed topmost first: raising from the last up leaves the first on top.
  for (auto c = layout.controls.rbegin(); c != layout.controls.rend(); ++c)
    if (QWidget* widget = controls_[c->name]->widget()) widget->raise();
  return true;
}

void LayoutWindow::StartLayoutTimers() {
  for (auto& [name, control] : controls_) control->StartTicking();
}

PropertyValue LayoutWindow::Read(std::string_view name, int number) const {
  if (name.empty()) return number == kMousePointer ? PropertyValue(pointer_) : PropertyValue();
  const auto found = controls_.find(name);
  return found == controls_.end() ? PropertyValue() : found->second->Read(number);
}

bool LayoutWindow::Write(std::string_view name, int number, const PropertyValue& value) {
  if (!name.empty()) {
    const auto found = controls_.find(name);
    return found != controls_.end() && found->second->Write(number, value);
  }
  if (number != kMousePointer) return false;
  const ByteBlock* bytes = std::get_if<ByteBlock>(&value);
  if (!bytes) return false;
  const std::optional<QCursor> cursor = PointerFromCursorFile(*bytes);
  if (!cursor) return false;
  pointer_ = *bytes;
  setCursor(*cursor);
  return true;
}

void LayoutWindow::RescalePointers() {
  if (const std::optional<QCursor> cursor = PointerFromCursorFile(pointer_)) setCursor(*cursor);
  for (auto& [name, control] : controls_) control->RescalePointer();
}

void ScalePointers(double scale) {
  if (scale == PointerScale()) return;
  SetPointerScale(scale);
  for (LayoutWindow* window : window_registry::All()) window->RescalePointers();
}

void LayoutWindow::Dispatch(std::string_view name, Event event) {
  if (event == Event::Created) {
    if (name.empty()) RunHandler(onCreated_);
    return;
  }
  const auto found = controls_.find(name);
  if (found != controls_.end()) found->second->Raise(event);
}

void LayoutWindow::RunHandler(Handler handler) {
  // `handler` is a copy: the window may go while it runs (never during it,
  // but a test may close everything from inside a nested loop).
  if (!handler) return;
  ++handlersRunning_;
  struct Leave {
    QPointer<LayoutWindow> window;
    ~Leave() {
      if (!window) return;
      --window->handlersRunning_;
      if (window->unloadAsked_ && window->handlersRunning_ == 0) window->ScheduleDestroy();
    }
  } leave{this};
  handler();
}

void LayoutWindow::RequestUnload() {
  unloadAsked_ = true;
  if (handlersRunning_ == 0) ScheduleDestroy();
}

void LayoutWindow::ScheduleDestroy() {
  if (destroyScheduled_) return;
  destroyScheduled_ = true;
  // A queued call runs in whichever loop comes next, nested or not; a
  // deleteLater would wait for the loop it was asked in.
  // The application, not the window, receives the call, so the window is
  // never deleted inside its own event dispatch.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [window = QPointer<LayoutWindow>(this)] {
        if (!window) return;
        window->destroyScheduled_ = false;
        // A handler that started since then (a tick) asks again when it ends.
        if (window->handlersRunning_ == 0) delete window.data();
      },
      Qt::QueuedConnection);
}

const QPixmap& LayoutWindow::FittedPicture() {
  // Decoded and fitted at the first paint, not when the window is made:
  // the main window is made before the splash window shows, and its
  // picture is the biggest there is to decode and scale.
  if (!backgroundFitted_) {
    const QImage fitted = FittedBackground(backgroundPicture_, backgroundFit_, size());
    TakeEdges(fitted);
    background_ = QPixmap::fromImage(fitted);
    backgroundFitted_ = true;
  }
  return background_;
}

void LayoutWindow::TakeEdges(const QImage& picture) {
  if (!edges_.left.isNull() || picture.isNull()) return;
  const int w = picture.width(), h = picture.height();
  edges_ = {picture.copy(0, 0, 1, h), picture.copy(0, 0, w, 1), picture.copy(0, h - 1, w, 1)};
}

const PictureEdges& LayoutWindow::Edges(double scale) {
  if (edges_.left.isNull() && !(WantsDoubleSize(scale) && DecodeSharpBackground(scale)))
    FittedPicture();
  return edges_;
}

bool LayoutWindow::DecodeSharpBackground(double scale) {
  if (!doubleBackgroundLookedUp_) {
    doubleBackground_ = DoubleSizeArt(backgroundPicture_);
    doubleBackgroundSize_ = PictureSize(doubleBackground_);
    doubleBackgroundLookedUp_ = true;
  }
  if (doubleBackgroundSize_.isEmpty()) return false;
  // Decoded at the size it shows at, never beyond twice the layout's: a
  // full screen's worth of the double picture would be most of the
  // program's memory.
  const QSize wanted = (QSizeF(SharpBackgroundShown()) * std::min(scale, 2.0)).toSize();
  if (sharpBackground_.size() == wanted) return true;
  // The pictures it replaces go first, so that no two are held at once.
  background_ = QPixmap();
  backgroundFitted_ = false;
  sharpBackground_ = QImage();
  // Three bytes a pixel, not four: it has no see-through pixels, and it
  // is the largest picture the program keeps.
  sharpBackground_ =
      DecodePicture(doubleBackground_, wanted).convertToFormat(QImage::Format_RGB888);
  // One that cannot be read is not tried again at every paint, each time
  // letting the single size go.
  if (sharpBackground_.isNull()) doubleBackgroundSize_ = QSize();
  TakeEdges(sharpBackground_);
  return !sharpBackground_.isNull();
}

QSize LayoutWindow::SharpBackgroundShown() const {
  return backgroundFit_ == BackgroundFit::Stretch ? size() : doubleBackgroundSize_ / 2;
}

bool LayoutWindow::DrawSharpBackground(QPainter& painter, double scale) {
  if (!DecodeSharpBackground(scale)) return false;
  const QSizeF shown(SharpBackgroundShown());
  FillBeyondPicture(painter, size(), shown, sharpBackground_, palette().color(QPalette::Button),
                    OnEnlargingStage(scale));
  const QRectF area(QPointF(0, 0), shown);
  if (DrawOneToOne(painter, area, sharpBackground_)) return true;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(area, sharpBackground_, QRectF(sharpBackground_.rect()));
  painter.restore();
  return true;
}

bool LayoutWindow::OnEnlargingStage(double scale) const {
  return graphicsProxyWidget() && scale > devicePixelRatio();
}

bool LayoutWindow::DrawArtwork(QPainter& painter) {
  const double scale = DrawingScale(painter);
  if (WantsDoubleSize(scale) && DrawSharpBackground(painter, scale)) return true;
  sharpBackground_ = QImage();
  FittedPicture();
  if (background_.isNull()) return false;
  FillBeyondPicture(painter, size(), background_.deviceIndependentSize(), background_,
                    palette().color(QPalette::Button), OnEnlargingStage(scale));
  painter.drawPixmap(0, 0, background_);
  return true;
}

QImage LayoutWindow::PictureUnder(QRect area, double scale) {
  const QSize pixels = (QSizeF(area.size()) * scale).toSize();
  if (pixels.isEmpty()) return {};
  QImage piece(pixels, QImage::Format_RGB32);
  QPainter painter(&piece);
  // The very scale the window paints at, so that it keeps the double-size
  // picture decoded at the size it has.
  painter.scale(scale, scale);
  painter.translate(-area.topLeft());
  // Enlarged, the picture is smoothed as the stage smooths the window's.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!DrawArtwork(painter)) return {};
  return piece;
}

void LayoutWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!DrawArtwork(painter)) painter.fillRect(rect(), PlaceholderBackground());
}

void LayoutWindow::EscapePressed() {
  if (escapeCloses_) RequestUnload();
}

void LayoutWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    EscapePressed();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
    if (!event->isAutoRepeat()) ToggleFullScreen();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void LayoutWindow::closeEvent(QCloseEvent* event) {
  // The window goes the same way as by UnloadWindow: after any handler. A
  // class's program stays whatever the window manager asks.
  event->ignore();
  if (!InClassroom()) RequestUnload();
}

}  // namespace shizi::ui
