// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/layout_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <set>

#include "platform/toolkit/edit_box.h"
#include "platform/toolkit/face_button.h"
#include "platform/toolkit/page_control.h"
#include "platform/toolkit/picture.h"
#include "platform/toolkit/picture_box.h"
#include "platform/toolkit/picture_button.h"
#include "platform/toolkit/pointer.h"
#include "platform/toolkit/stroke_board.h"
#include "platform/toolkit/trans_label.h"
#include "platform/toolkit/window_registry.h"

namespace shizi::ui {
namespace {

Qt::WindowFlags FlagsFor(WindowRole role) {
  // A tool window is transient and of utility type, which keeps it out of
  // the taskbar.
  const Qt::WindowFlags kind = role == WindowRole::Modal ? Qt::Tool : Qt::Window;
  return kind | Qt::FramelessWindowHint;
}

QPixmap FittedBackground(ByteBlock background, BackgroundFit fit, QSize size) {
  const QImage picture = DecodePicture(background);
  if (picture.isNull()) return {};
  if (fit == BackgroundFit::Stretch)
    return QPixmap::fromImage(
        picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return QPixmap::fromImage(picture);
}

bool timersHeld = false;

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
  for (auto& [name, control] : controls_)
    if (control.timer) control.timer->stop();
  window_registry::Remove(this);
}

bool LayoutWindow::Build(const WindowLayout& layout) {
  std::set<std::string, std::less<>> names;
  std::map<std::string, PageControl*, std::less<>> pageControls;
  for (const ControlLayout& c : layout.controls) {
    if (!names.insert(c.name).second) return false;
    if (c.kind == ControlKind::PageControl) pageControls[c.name] = nullptr;
  }
  for (const ControlLayout& c : layout.controls)
    if (!c.container.empty() && !pageControls.contains(c.container)) return false;

  // Page controls first, so that the controls on their pages have a parent.
  for (int pass = 0; pass < 2; ++pass) {
    for (const ControlLayout& c : layout.controls) {
      const bool isPageControl = c.kind == ControlKind::PageControl;
      if (isPageControl != (pass == 0)) continue;
      QWidget* parent = this;
      if (!c.container.empty()) parent = pageControls[c.container];
      Control control;
      control.kind = c.kind;
      control.onLeftButtonDown = c.onLeftButtonDown;
      control.onClicked = c.onClicked;
      control.onPeriodic = c.onPeriodic;
      control.period = c.period;
      if (c.kind == ControlKind::Timer) {
        control.timer = new QTimer(this);
        control.timer->setObjectName(QtName(c.name));
        const std::string name = c.name;
        QObject::connect(control.timer, &QTimer::timeout, this,
                         [this, name] { Dispatch(name, Event::Periodic); });
      } else {
        control.widget = MakeWidget(c, parent);
        control.widget->setObjectName(QtName(c.name));
        control.widget->setGeometry(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
        if (isPageControl) pageControls[c.name] = static_cast<PageControl*>(control.widget);
        if (!c.container.empty()) pageControls[c.container]->AddToPage(c.page, control.widget);
      }
      // A control without a pointer of its own shows the default arrow,
      // not its window's pointer.
      const std::optional<QCursor> cursor = PointerFromCursorFile(c.pointer);
      if (cursor) control.pointer = c.pointer;
      auto [at, added] = controls_.emplace(c.name, std::move(control));
      ApplyPointer(at->second, cursor.value_or(QCursor(Qt::ArrowCursor)));
    }
  }
  // Listed topmost first: raising from the last up leaves the first on top.
  for (auto c = layout.controls.rbegin(); c != layout.controls.rend(); ++c)
    if (QWidget* widget = controls_[c->name].widget) widget->raise();
  return true;
}

QWidget* LayoutWindow::MakeWidget(const ControlLayout& layout, QWidget* parent) {
  const std::string name = layout.name;
  switch (layout.kind) {
    case ControlKind::TransLabel: {
      auto* label = new TransLabel(layout, parent);
      label->SetOnLeftButtonDown([this, name] { Dispatch(name, Event::LeftButtonDown); });
      return label;
    }
    case ControlKind::PicBtn: {
      auto* button = new PictureButton(layout, parent);
      QObject::connect(button, &QAbstractButton::clicked, this,
                       [this, name] { Dispatch(name, Event::Clicked); });
      return button;
    }
    case ControlKind::Button: {
      QPushButton* button = MakeFaceButton(layout, parent);
      QObject::connect(button, &QAbstractButton::clicked, this,
                       [this, name] { Dispatch(name, Event::Clicked); });
      return button;
    }
    case ControlKind::PicBox:
      return new PictureBox(layout, parent);
    case ControlKind::EditBox:
      return MakeEditBox(layout, parent);
    case ControlKind::PageControl:
      return new PageControl(layout, parent);
    case ControlKind::StrokeBoard: {
      const QRect area(layout.rect.left, layout.rect.top, layout.rect.width, layout.rect.height);
      return new StrokeBoard(
          layout,
          [this, area] {
            const QPixmap& picture = FittedPicture();
            return picture.isNull() ? QPixmap() : picture.copy(area);
          },
          parent);
    }
    case ControlKind::Timer:
      break;
  }
  return nullptr;
}

void LayoutWindow::ApplyPointer(const Control& control, const QCursor& cursor) {
  if (!control.widget) return;
  control.widget->setCursor(cursor);
  // A text box shows its own pointer over its text area unless told.
  if (auto* box = qobject_cast<QPlainTextEdit*>(control.widget)) box->viewport()->setCursor(cursor);
}

void LayoutWindow::StartLayoutTimers() {
  for (auto& [name, control] : controls_)
    if (control.timer && !control.timer->isActive()) StartTimer(control);
}

void LayoutWindow::StartTimer(Control& control) {
  if (control.period > 0 && !timersHeld) control.timer->start(control.period);
}

void LayoutWindow::HoldTimers() {
  timersHeld = true;
  for (LayoutWindow* window : window_registry::All())
    for (auto& [name, control] : window->controls_)
      if (control.timer) control.timer->stop();
}

PropertyValue LayoutWindow::Read(std::string_view name, int number) const {
  if (name.empty()) return number == kMousePointer ? PropertyValue(pointer_) : PropertyValue();
  const auto found = controls_.find(name);
  if (found == controls_.end()) return {};
  const Control& control = found->second;
  switch (number) {
    case kWidth:
      if (control.kind == ControlKind::PicBtn) return control.widget->width();
      break;
    case kMousePointer:
      return control.pointer;
    case kText:  // also kPeriod: the number depends on the kind
      if (control.kind == ControlKind::TransLabel)
        return static_cast<const TransLabel*>(control.widget)->text();
      if (control.kind == ControlKind::Timer) return control.period;
      break;
    case kStrokes:
      if (control.kind == ControlKind::StrokeBoard)
        return static_cast<const StrokeBoard*>(control.widget)->strokes();
      break;
    case kStrokesShown:
      if (control.kind == ControlKind::StrokeBoard)
        return static_cast<const StrokeBoard*>(control.widget)->shown();
      break;
    default:
      break;
  }
  return {};
}

bool LayoutWindow::Write(std::string_view name, int number, const PropertyValue& value) {
  if (name.empty()) {
    if (number != kMousePointer) return false;
    const ByteBlock* bytes = std::get_if<ByteBlock>(&value);
    if (!bytes) return false;
    const std::optional<QCursor> cursor = PointerFromCursorFile(*bytes);
    if (!cursor) return false;
    pointer_ = *bytes;
    setCursor(*cursor);
    return true;
  }
  const auto found = controls_.find(name);
  if (found == controls_.end()) return false;
  Control& control = found->second;
  switch (number) {
    case kWidth: {
      const int* width = std::get_if<int>(&value);
      if (control.kind != ControlKind::PicBtn || !width || *width < 0) return false;
      control.widget->resize(*width, control.widget->height());
      return true;
    }
    case kMousePointer:
      return WritePointer(&control, value);
    case kText:  // also kPeriod
      if (control.kind == ControlKind::TransLabel) {
        const std::string* text = std::get_if<std::string>(&value);
        if (!text) return false;
        static_cast<TransLabel*>(control.widget)->SetText(*text);
        return true;
      }
      if (control.kind == ControlKind::Timer) return WritePeriod(control, value);
      return false;
    case kStrokes: {
      const CharacterStrokes* strokes = std::get_if<CharacterStrokes>(&value);
      if (control.kind != ControlKind::StrokeBoard || !strokes) return false;
      static_cast<StrokeBoard*>(control.widget)->SetStrokes(*strokes);
      return true;
    }
    case kStrokesShown: {
      const int* shown = std::get_if<int>(&value);
      if (control.kind != ControlKind::StrokeBoard || !shown) return false;
      static_cast<StrokeBoard*>(control.widget)->SetShown(*shown);
      return true;
    }
    default:
      return false;
  }
}

bool LayoutWindow::WritePointer(Control* control, const PropertyValue& value) {
  const ByteBlock* bytes = std::get_if<ByteBlock>(&value);
  if (!bytes) return false;
  const std::optional<QCursor> cursor = PointerFromCursorFile(*bytes);
  if (!cursor) return false;
  control->pointer = *bytes;
  // The window system shows a new pointer of the widget under the mouse at
  // once; the replaced one is released with its last user.
  ApplyPointer(*control, *cursor);
  return true;
}

bool LayoutWindow::WritePeriod(Control& control, const PropertyValue& value) {
  const int* period = std::get_if<int>(&value);
  if (!period) return false;
  if (*period == control.period) return true;
  control.period = *period;
  control.timer->stop();
  StartTimer(control);
  return true;
}

void LayoutWindow::Dispatch(std::string_view name, Event event) {
  if (event == Event::Created) {
    if (name.empty()) RunHandler(onCreated_);
    return;
  }
  const auto found = controls_.find(name);
  if (found == controls_.end()) return;
  const Control& control = found->second;
  switch (event) {
    case Event::Periodic:
      if (control.kind == ControlKind::Timer) RunHandler(control.onPeriodic);
      break;
    case Event::LeftButtonDown:
      if (control.kind == ControlKind::TransLabel) RunHandler(control.onLeftButtonDown);
      break;
    case Event::Clicked:
      if (control.kind == ControlKind::PicBtn || control.kind == ControlKind::Button)
        RunHandler(control.onClicked);
      break;
    case Event::Created:
      break;
  }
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
    background_ = FittedBackground(backgroundPicture_, backgroundFit_, size());
    backgroundFitted_ = true;
  }
  return background_;
}

void LayoutWindow::paintEvent(QPaintEvent*) {
  FittedPicture();
  QPainter painter(this);
  if (background_.isNull()) {
    painter.fillRect(rect(), PlaceholderBackground());
    return;
  }
  // Where an unscaled picture does not reach, the button-face colour shows.
  painter.fillRect(rect(), palette().color(QPalette::Button));
  painter.drawPixmap(0, 0, background_);
}

void LayoutWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (escapeCloses_) RequestUnload();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void LayoutWindow::closeEvent(QCloseEvent* event) {
  // The window goes the same way as by UnloadWindow: after any handler.
  event->ignore();
  RequestUnload();
}

}  // namespace shizi::ui
