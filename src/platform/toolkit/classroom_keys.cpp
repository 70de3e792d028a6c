// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/classroom_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <optional>

#include "platform/toolkit/display_mode.h"
#include "platform/toolkit/layout_window.h"
#include "platform/toolkit/window_registry.h"

namespace shizi::ui {
namespace {

// How often a held Escape looks at the clock: the hold ends within this of
// its two seconds.
constexpr int kLookMs = 40;
// The X server repeats a held key as releases and presses, and not every
// such release is marked as a repeat: a press this soon after a release
// goes on with the same hold.
constexpr HoldGate::Clock::duration kRepeatGap = std::chrono::milliseconds(250);

class ClassroomKeys final : public QObject {
 public:
  ClassroomKeys() : gate_(kClassroomHold) {
    look_.setInterval(kLookMs);
    QObject::connect(&look_, &QTimer::timeout, this, [this] { Look(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (!InClassroom()) return QObject::eventFilter(watched, event);
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
      return QObject::eventFilter(watched, event);
    // One key event reaches the filter once for each object it passes
    // through; the gate takes a repeated press as the same hold.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      if (type == QEvent::KeyPress) {
        releasedAt_.reset();
        gate_.Press(HoldNow());
        look_.start();
      } else if (type == QEvent::KeyRelease && !key->isAutoRepeat()) {
        releasedAt_ = HoldNow();
      }
    }
    return true;
  }

 private:
  void Look() {
    const HoldGate::Clock::time_point now = HoldNow();
    // The hold counts up to the release; a release the key's repeat undoes
    // at once was none.
    const bool done = gate_.Done(releasedAt_.value_or(now));
    if (!done && !(releasedAt_ && now - *releasedAt_ >= kRepeatGap)) return;
    gate_.Release();
    releasedAt_.reset();
    look_.stop();
    if (!done) return;
    if (LayoutWindow* front = FrontWindow()) front->EscapePressed();
  }

  // The window a modal load put in front, else the enabled one.
  static LayoutWindow* FrontWindow() {
    LayoutWindow* found = nullptr;
    for (LayoutWindow* window : window_registry::All())
      if (window->isEnabled()) found = window;
    return found;
  }

  HoldGate gate_;
  std::optional<HoldGate::Clock::time_point> releasedAt_;
  QTimer look_;
};

}  // namespace

void KeepKeysForClassroom() {
  static ClassroomKeys* keys = nullptr;
  if (keys || !QApplication::instance()) return;
  keys = new ClassroomKeys;  // lives until the process ends
  QApplication::instance()->installEventFilter(keys);
}

}  // namespace shizi::ui
