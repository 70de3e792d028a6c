// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/scene_stage.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/toolkit/display_mode.h"
#include "platform/toolkit/picture.h"
#include "platform/toolkit/taskbar.h"
#include "platform/toolkit/window_registry.h"

namespace shizi::ui {
namespace {

QPointer<SceneStage> theStage;
// The stage of a window loaded before the start-up window shows.
QPointer<SceneStage> loneStage;
QPointer<LayoutWindow> startupShown;

// Without shared memory the X connection sends a part of the stage through a
// copy of its own, which keeps the size of the largest part it ever sent:
// the scene alone, beside the bands, would keep most of a second
// screen-sized picture for the rest of the run. The whole stage goes from
// the stage's own picture, uncopied; so when a window on the stage repaints
// all of itself, the whole stage is painted in the same frame.
bool RepaintsAllOfAWindow(QEvent::Type type) {
  switch (type) {
    case QEvent::Show:
    case QEvent::EnabledChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
      return true;
    default:
      return false;
  }
}

QScreen* ScreenOf(const QWidget* widget) {
  if (QScreen* screen = widget->screen()) return screen;
  return QGuiApplication::primaryScreen();
}

}  // namespace

SceneStage* SceneStage::For(LayoutWindow* startup) {
  if (!theStage) theStage = new SceneStage(startup);
  return theStage;
}

SceneStage* SceneStage::Alone(LayoutWindow* window) {
  auto* stage = new SceneStage(window);
  // Like the window it shows: no taskbar button.
  KeepOutOfTaskbar(*stage);
  loneStage = stage;
  stage->ShowFullScreen();
  return stage;
}

SceneStage* SceneStage::Showing() {
  for (SceneStage* stage : {theStage.data(), loneStage.data()})
    if (stage && stage->isVisible()) return stage;
  return nullptr;
}

SceneStage::SceneStage(LayoutWindow* startup) : startup_(startup), firstScreen_(ScreenOf(startup)) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setObjectName(startup->objectName() + QStringLiteral("-stage"));
  setFrameStyle(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                 QPainter::SmoothPixmapTransform);
  // No cache of the background: a second screen-sized picture costs 8 MB at
  // 1920x1080, and a frame of the bird exposes none of the bands anyway.
  setCacheMode(QGraphicsView::CacheNone);
  setScene(&scene_);

  // A window once shown has a window of the system's; it hides and gives it
  // back, with the picture kept for it, before it moves onto the stage, where
  // the stage's window shows it.
  startup->hide();
  startup->LeaveDesktop();
  startup->setFocusPolicy(Qt::StrongFocus);
  startup->installEventFilter(this);
  startupOnStage_ = scene_.addWidget(startup);
  startupOnStage_->setPos(0, 0);
  startup->show();
  QObject::connect(startup, &QObject::destroyed, this, [this] {
    hide();
    deleteLater();
  });
}

QScreen* SceneStage::Screen() const {
  if (isVisible() || !firstScreen_) return ScreenOf(this);
  return firstScreen_;
}

void SceneStage::ShowFullScreen() {
  QScreen* screen = Screen();
  fullScreen_ = true;
  setWindowState(windowState() | Qt::WindowFullScreen);
  // Without a window manager the state alone moves nothing.
  setGeometry(screen->geometry());
  // A new resolution: the scene is fitted again, where it was.
  QObject::disconnect(screenFollowed_);
  screenFollowed_ =
      QObject::connect(screen, &QScreen::geometryChanged, this, [this](const QRect& now) {
        if (fullScreen_) setGeometry(now);
      });
  show();
  raise();
  activateWindow();
  scene_.setFocusItem(startupOnStage_);
}

void SceneStage::ShowWindowed() {
  QScreen* screen = Screen();
  const QRect whole = screen->geometry();
  const QSize scene = startup_ ? startup_->size() : QSize(1, 1);
  // Smaller only where the screen is too small for the window.
  const SceneFit fit = FitScene(scene.width(), scene.height(), whole.width(), whole.height());
  const double scale = std::min(1.0, fit.scale);
  const QSize size(static_cast<int>(scene.width() * scale),
                   static_cast<int>(scene.height() * scale));
  fullScreen_ = false;
  QObject::disconnect(screenFollowed_);
  setWindowState(windowState() & ~Qt::WindowFullScreen);
  setGeometry(whole.left() + (whole.width() - size.width()) / 2,
              whole.top() + (whole.height() - size.height()) / 2, size.width(), size.height());
  show();
  raise();
  activateWindow();
  scene_.setFocusItem(startupOnStage_);
}

void SceneStage::PlaceOnTop(QWidget* window) {
  QGraphicsProxyWidget* onStage = scene_.addWidget(window);
  const auto centre = [this, onStage] {
    const QWidget* placed = onStage->widget();
    if (!placed || !startup_) return;
    onStage->setPos((startup_->width() - placed->width()) / 2,
                    (startup_->height() - placed->height()) / 2);
  };
  centre();
  // A message box takes its size only as it shows.
  QObject::connect(onStage, &QGraphicsWidget::geometryChanged, this, centre);
  onStage->setZValue(++placed_);
  window->setFocusPolicy(Qt::StrongFocus);
  scene_.setFocusItem(onStage);
  // The keyboard goes back once the windows under it are enabled again,
  // which is after the window has gone.
  QObject::connect(window, &QObject::destroyed, this, [this] {
    QTimer::singleShot(0, this, [this] { scene_.setFocusItem(startupOnStage_); });
  });
}

void SceneStage::Refit() {
  const QSize scene = startup_ ? startup_->size() : QSize(1, 1);
  const QSize area = viewport()->size();
  fit_ = FitScene(scene.width(), scene.height(), area.width(), area.height());
  if (fit_.scale <= 0) return;
  setTransform(QTransform::fromScale(fit_.scale, fit_.scale));
  ScalePointers(fit_.scale * devicePixelRatio());
  setSceneRect(-fit_.left / fit_.scale, -fit_.top / fit_.scale, area.width() / fit_.scale,
               area.height() / fit_.scale);
  MakeBands();
}

bool SceneStage::eventFilter(QObject* watched, QEvent* event) {
  if (RepaintsAllOfAWindow(event->type())) {
    // What it repaints reaches the view a frame or two later.
    wholeFrames_ = 2;
    viewport()->update();
  }
  return QGraphicsView::eventFilter(watched, event);
}

bool SceneStage::event(QEvent* event) {
  if (event->type() == QEvent::UpdateRequest && wholeFrames_ > 0) {
    --wholeFrames_;
    // The scene hands its changed parts to the view in a call of its own;
    // handed over now, they are painted in this frame, with the bands.
    QCoreApplication::sendPostedEvents(&scene_, QEvent::MetaCall);
    viewport()->update();
  }
  return QGraphicsView::event(event);
}

void SceneStage::MakeBands() {
  if (!startup_ || !sideBand_.isNull()) return;
  // The edges do not change with the scale: taken once, and from the
  // picture the window draws, so that nothing is decoded for them alone.
  const PictureEdges& edges = startup_->Edges(fit_.scale * devicePixelRatio());
  // Both sides go on with the picture's left edge, which the main scene
  // paints with nothing but sky, hills and meadow: its right edge runs
  // through the apple tree, whose canopy would be drawn out into a bar.
  sideBand_ = edges.left;
  topBand_ = edges.top;
  bottomBand_ = edges.bottom;
}

void SceneStage::drawBackground(QPainter* painter, const QRectF& area) {
  const QRectF all = sceneRect();
  const QSizeF scene = startup_ ? QSizeF(startup_->size()) : QSizeF();
  if (sideBand_.isNull()) {
    painter->fillRect(area, PlaceholderBackground());
    return;
  }
  const double w = scene.width(), h = scene.height();
  const double left = -all.left(), right = all.right() - w;
  const double top = -all.top(), bottom = all.bottom() - h;
  const QRectF side(sideBand_.rect());
  const QRectF above(0, 0, 1, 1), below(0, side.height() - 1, 1, 1);
  // The sky goes on above, the meadow below and at the sides; the corners
  // take the corner pixels. Each band reaches a layout pixel under the
  // scene, so that the pixels the scene's edge half covers mix the picture
  // with the band, not with the empty view.
  for (const auto& [x, width] : {std::pair(all.left(), left), std::pair(w - 1, right)}) {
    if (width <= 0) continue;
    painter->drawImage(QRectF(x, 0, width + 1, h), sideBand_, side);
    painter->drawImage(QRectF(x, all.top(), width + 1, top), sideBand_, above);
    painter->drawImage(QRectF(x, h, width + 1, bottom), sideBand_, below);
  }
  if (top > 0) painter->drawImage(QRectF(0, all.top(), w, top + 1), topBand_, topBand_.rect());
  if (bottom > 0)
    painter->drawImage(QRectF(0, h - 1, w, bottom + 1), bottomBand_, bottomBand_.rect());
}

void SceneStage::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  Refit();
}

void SceneStage::closeEvent(QCloseEvent* event) {
  // The window goes as by its own close request; in the classroom it stays.
  event->ignore();
  if (!InClassroom() && startup_) startup_->RequestUnload();
}

void ShowStartupWindow(LayoutWindow* window) {
  startupShown = window;
  if (CurrentDisplayMode() != DisplayMode::Window) {
    SceneStage::For(window)->ShowFullScreen();
    return;
  }
  const QRect whole = ScreenOf(window)->geometry();
  if (window->width() > whole.width() || window->height() > whole.height()) {
    SceneStage::For(window)->ShowWindowed();
    return;
  }
  window->show();
  // Takes the keyboard at once, so Escape works even without a window
  // manager to hand out the focus.
  window->activateWindow();
}

void ToggleFullScreen() {
  if (InClassroom()) return;
  const bool full = CurrentDisplayMode() == DisplayMode::FullScreen;
  if (!startupShown) {
    SetDisplayMode(full ? DisplayMode::Window : DisplayMode::FullScreen);
    // A splash on a stage of its own goes along.
    if (loneStage && loneStage->isVisible()) {
      if (full)
        loneStage->ShowWindowed();
      else
        loneStage->ShowFullScreen();
    }
    return;
  }
  for (const LayoutWindow* window : window_registry::All())
    if (!window->isEnabled()) return;
  SetDisplayMode(full ? DisplayMode::Window : DisplayMode::FullScreen);
  SceneStage* stage = SceneStage::For(startupShown);
  if (full)
    stage->ShowWindowed();
  else
    stage->ShowFullScreen();
}

bool PlaceOnShowingStage(LayoutWindow* window) {
  if (PlaceBoxOnShowingStage(window)) return true;
  // The splash of a program started full screen fills the screen too.
  if (startupShown || CurrentDisplayMode() == DisplayMode::Window) return false;
  SceneStage::Alone(window);
  return true;
}

bool PlaceBoxOnShowingStage(QWidget* box) {
  SceneStage* stage = SceneStage::Showing();
  if (!stage) return false;
  stage->PlaceOnTop(box);
  return true;
}

}  // namespace shizi::ui
