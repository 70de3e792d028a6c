// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/control.h"

#include <QEvent>
#include <optional>
#include <utility>

#include "platform/toolkit/pointer.h"

namespace shizi::ui {
namespace {

class EnterWatch final : public QObject {
 public:
  EnterWatch(QWidget* widget, std::function<void()> entered)
      : QObject(widget), entered_(std::move(entered)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Enter) entered_();
    return false;
  }

 private:
  std::function<void()> entered_;
};

}  // namespace

Control::~Control() { delete enterWatch_.data(); }

PropertyValue Control::Read(int number) const {
  if (number == kMousePointer) return pointer_;
  return ReadOwn(number);
}

bool Control::Write(int number, const PropertyValue& value) {
  if (number != kMousePointer) return WriteOwn(number, value);
  const ByteBlock* bytes = std::get_if<ByteBlock>(&value);
  if (!bytes) return false;
  const std::optional<QCursor> cursor = PointerFromCursorFile(*bytes);
  if (!cursor) return false;
  pointer_ = *bytes;
  ShowPointerUnderMouse(*cursor);
  return true;
}

void Control::ShowPointerUnderMouse(const QCursor& cursor) {
  // Every pointer given to a widget is sent to the window system at once,
  // one request and one flush each, wherever the mouse is; and the hand
  // gives every control a new frame ten times a second. Only the widget
  // under the mouse shows its pointer, so the others take theirs when the
  // mouse comes to them, before the window shows it. The replaced pointer
  // is released with its last user.
  QWidget* shown = widget();
  if (!shown || shown->underMouse()) {
    waitingPointer_.reset();
    ShowPointer(cursor);
    return;
  }
  waitingPointer_ = cursor;
  if (!enterWatch_) {
    enterWatch_ = new EnterWatch(shown, [this] {
      if (waitingPointer_) ShowPointer(*std::exchange(waitingPointer_, std::nullopt));
    });
  }
}

void Control::SetLayoutPointer(ByteBlock pointer) {
  // A control without a pointer of its own shows the default arrow, not
  // its window's pointer.
  const std::optional<QCursor> cursor = PointerFromCursorFile(pointer);
  if (cursor) pointer_ = pointer;
  ShowPointer(cursor.value_or(QCursor(Qt::ArrowCursor)));
}

void Control::RescalePointer() {
  if (const std::optional<QCursor> cursor = PointerFromCursorFile(pointer_))
    ShowPointerUnderMouse(*cursor);
}

void Control::ShowPointer(const QCursor& cursor) {
  if (QWidget* shown = widget()) shown->setCursor(cursor);
}

}  // namespace shizi::ui
