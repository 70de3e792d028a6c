// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows as the lesson sees them: properties of controls, read and written
// by number, and windows that can be closed. The toolkit implements it over
// its real windows; tests of the lesson's rules give a table instead, so
// those rules run without a display. Interface thread only.
#include <string_view>

#include "platform/toolkit/control_properties.h"

namespace shizi::ui {

class WindowProperties {
 public:
  virtual ~WindowProperties() = default;
  // Reading a property a control lacks, or of a control or window that
  // does not exist, gives monostate; writing one returns false and changes
  // nothing.
  virtual PropertyValue Read(std::string_view window, std::string_view control, int number) = 0;
  virtual bool Write(std::string_view window, std::string_view control, int number,
                     const PropertyValue& value) = 0;
  // Destroys the window once the running handler has returned.
  virtual void Unload(std::string_view window) = 0;
};

}  // namespace shizi::ui
