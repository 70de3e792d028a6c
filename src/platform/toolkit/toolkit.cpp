// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/toolkit.h"

#include <malloc.h>
#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>

#include "platform/toolkit/layout_window.h"
#include "platform/toolkit/others_disabled.h"
#include "platform/toolkit/pointer.h"
#include "platform/toolkit/scene_stage.h"
#include "platform/toolkit/taskbar.h"
#include "platform/toolkit/window_registry.h"

namespace shizi::ui {
namespace {

void RunUntilDestroyed(LayoutWindow* window) {
  QEventLoop loop;
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

void InitToolkit() {
  static bool done = false;
  if (done) return;
  done = true;
  if (!QApplication::instance()) {
    // Screen-sized pictures come and go with full screen. Left to itself the
    // allocator raises its threshold for mapping a block of its own each time
    // a large one is freed, and then keeps the next ones in the heap, which
    // it does not give back: a few trips to full screen and back would leave
    // the program megabytes larger. A fixed threshold keeps large blocks
    // mapped, returned whole when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The windows draw little at a time (the bird's frames, a label): sent
    // over the X connection as it is, a few kilobytes cost less than a
    // shared-memory image, whose completion the X server reports back and
    // which wakes a second thread each time. The user's own setting stands.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    // The program takes no arguments; Qt needs a lasting argc and argv.
    static int argc = 1;
    static char name[] = "shizi";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the process ends
  }
  // The event loop ends when the program's last window is destroyed, not
  // when the last one is hidden: a splash closing before the main window is
  // shown must not end it.
  QApplication::setQuitOnLastWindowClosed(false);
  if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
    QApplication::setStyle(classic);
  // A desktop that scales every window scales the pointers too.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    SetPointerScale(screen->devicePixelRatio());
}

bool RunEventLoop(const WindowLayout& startup) {
  LayoutWindow* made = MakeLayoutWindow(startup, WindowRole::Startup);
  if (!made) return false;
  QPointer<LayoutWindow> window(made);
  if (window) ShowStartupWindow(window);
  if (window_registry::All().empty()) return true;
  QEventLoop loop;
  window_registry::SetOnEmpty([&loop] { loop.quit(); });
  loop.exec();
  window_registry::SetOnEmpty(nullptr);
  return true;
}

bool LoadWindow(const WindowLayout& layout) {
  QPointer<QWidget> previouslyActive = QApplication::activeWindow();
  LayoutWindow* made = MakeLayoutWindow(layout, WindowRole::Modal);
  if (!made) return false;
  QPointer<LayoutWindow> window(made);
  if (!window) return true;  // its Created handler unloaded it at once

  {
    const OthersDisabled others(window);
    if (PlaceOnShowingStage(window)) {
      window->show();
    } else {
      KeepOutOfTaskbar(*window);
      window->show();
      window->raise();
      window->activateWindow();
    }
    RunUntilDestroyed(window);
  }
  if (previouslyActive && previouslyActive->isVisible()) previouslyActive->activateWindow();
  return true;
}

void PostToInterfaceThread(std::function<void()> step) {
  // The application object is never destroyed once made (InitToolkit).
  if (QCoreApplication* application = QCoreApplication::instance())
    QMetaObject::invokeMethod(application, std::move(step), Qt::QueuedConnection);
}

void UnloadWindow(std::string_view name) {
  if (LayoutWindow* window = window_registry::Find(name)) window->RequestUnload();
}

PropertyValue ReadProperty(std::string_view window, std::string_view control, int number) {
  const LayoutWindow* found = window_registry::Find(window);
  return found ? found->Read(control, number) : PropertyValue{};
}

bool WriteProperty(std::string_view window, std::string_view control, int number,
                   const PropertyValue& value) {
  LayoutWindow* found = window_registry::Find(window);
  return found && found->Write(control, number, value);
}

}  // namespace shizi::ui
