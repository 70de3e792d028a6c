// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/others_disabled.h"

#include "platform/toolkit/window_registry.h"

namespace shizi::ui {

OthersDisabled::OthersDisabled(const LayoutWindow* kept) {
  for (LayoutWindow* other : window_registry::All()) {
    if (other == kept) continue;
    others_.emplace_back(other, other->isEnabled());
    other->setEnabled(false);
  }
}

OthersDisabled::~OthersDisabled() {
  for (auto& [other, wasEnabled] : others_)
    if (other) other->setEnabled(wasEnabled);
}

}  // namespace shizi::ui
