// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing the program's windows to the front when another start in the
// same folder asks for it.
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSocketNotifier>

#include "platform/toolkit/layout_window.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/window_registry.h"

namespace shizi::ui {
namespace {

void RaiseAll() {
  // In order of creation: the start-up window first, a modal window on it.
  QWidget* last = nullptr;
  for (LayoutWindow* window : window_registry::All()) {
    if (!window->isVisible()) continue;
    // A window on a stage comes forward with the stage's window.
    QWidget* shown = window;
    if (const QGraphicsProxyWidget* onStage = window->graphicsProxyWidget())
      if (onStage->scene() && !onStage->scene()->views().isEmpty())
        shown = onStage->scene()->views().first();
    shown->raise();
    last = shown;
  }
  // The desktop decides whether the window really takes the focus.
  if (last) last->activateWindow();
}

}  // namespace

void RaiseWindowsOnRequest(int requestSocket, std::function<bool()> takeRequests) {
  if (requestSocket < 0) return;
  auto* notifier =
      new QSocketNotifier(requestSocket, QSocketNotifier::Read, QApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                   [takeRequests = std::move(takeRequests)] {
                     if (takeRequests()) RaiseAll();
                   });
}

}  // namespace shizi::ui
