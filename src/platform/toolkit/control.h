// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One control of a layout window as its window sees it: the widget it
// shows (none for a timer), its pointer, and the properties and events of
// its kind. Each kind answers for itself: a property it lacks reads as
// monostate and refuses a write, an event it lacks runs nothing. Interface
// thread only.
#include <QCursor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/byte_block.h"
#include "platform/toolkit/control_properties.h"
#include "platform/toolkit/layout.h"

namespace shizi::ui {

// Runs a handler the way its window wants: the window stays alive until
// every handler of it has returned.
using HandlerRunner = std::function<void(const Handler&)>;

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Null for a control that shows nothing.
  virtual QWidget* widget() const { return nullptr; }

  // MousePointer for every kind, the rest as the kind has them.
  PropertyValue Read(int number) const;
  bool Write(int number, const PropertyValue& value);

  // Runs the handler the layout bound to `event`, if this kind has it.
  virtual void Raise(Event event) = 0;

  // The pointer the layout gives; called once the control is in place.
  void SetLayoutPointer(ByteBlock pointer);
  // Its pointer again, at a new pointer scale.
  void RescalePointer();

  // A control with pages takes the controls that stand on them.
  virtual bool HasPages() const { return false; }
  virtual void AddToPage(int /*page*/, QWidget* /*control*/) {}

  // Starts whatever ticks of its own, once the window's Created handler
  // has run.
  virtual void StartTicking() {}

 protected:
  Control() = default;
  virtual PropertyValue ReadOwn(int /*number*/) const { return {}; }
  virtual bool WriteOwn(int /*number*/, const PropertyValue& /*value*/) { return false; }
  virtual void ShowPointer(const QCursor& cursor);

 private:
  void ShowPointerUnderMouse(const QCursor& cursor);

  ByteBlock pointer_;
  // The pointer written while the mouse was elsewhere, shown when it comes.
  std::optional<QCursor> waitingPointer_;
  QPointer<QObject> enterWatch_;  // owned by the widget
};

// Makes the control a layout row describes, in `parent`; its events run
// through `run`. Never null.
std::unique_ptr<Control> MakeControl(const ControlLayout& layout, QWidget* parent,
                                     HandlerRunner run);

}  // namespace shizi::ui
