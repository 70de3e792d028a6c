// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/control.h"

#include <optional>

#include "platform/toolkit/pointer.h"

namespace shizi::ui {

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
  // The window system shows a new pointer of the widget under the mouse at
  // once; the replaced one is released with its last user.
  ShowPointer(*cursor);
  return true;
}

void Control::SetLayoutPointer(ByteBlock pointer) {
  // A control without a pointer of its own shows the default arrow, not
  // its window's pointer.
  const std::optional<QCursor> cursor = PointerFromCursorFile(pointer);
  if (cursor) pointer_ = pointer;
  ShowPointer(cursor.value_or(QCursor(Qt::ArrowCursor)));
}

void Control::ShowPointer(const QCursor& cursor) {
  if (QWidget* shown = widget()) shown->setCursor(cursor);
}

}  // namespace shizi::ui
