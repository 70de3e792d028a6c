// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing the program's windows to the front when another start in the
// same folder asks for it.
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>

#include "platform/toolkit/layout_window.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/window_registry.h"

namespace shizi::ui {
namespace {

// Only the same user's starts may ask; anybody may connect to an abstract
// socket.
bool FromThisUser(int connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::getuid();
}

void RaiseAll() {
  // In order of creation: the start-up window first, a modal window on it.
  LayoutWindow* last = nullptr;
  for (LayoutWindow* window : window_registry::All()) {
    if (!window->isVisible()) continue;
    window->raise();
    last = window;
  }
  // The desktop decides whether the window really takes the focus.
  if (last) last->activateWindow();
}

}  // namespace

void RaiseWindowsOnRequest(int listeningSocket) {
  if (listeningSocket < 0) return;
  auto* notifier =
      new QSocketNotifier(listeningSocket, QSocketNotifier::Read, QApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [listeningSocket] {
    bool asked = false;
    for (;;) {
      const int connection =
          ::accept4(listeningSocket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (connection < 0) break;
      asked = asked || FromThisUser(connection);
      ::close(connection);
    }
    if (asked) RaiseAll();
  });
}

}  // namespace shizi::ui
