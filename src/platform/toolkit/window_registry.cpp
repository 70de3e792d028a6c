// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/window_registry.h"

#include <algorithm>

#include "platform/toolkit/layout_window.h"

namespace shizi::ui::window_registry {
namespace {

std::vector<LayoutWindow*>& Windows() {
  static std::vector<LayoutWindow*> windows;
  return windows;
}

std::function<void()>& OnEmpty() {
  static std::function<void()> callback;
  return callback;
}

}  // namespace

LayoutWindow* Find(std::string_view name) {
  for (LayoutWindow* window : Windows())
    if (window->name() == name) return window;
  return nullptr;
}

std::vector<LayoutWindow*> All() { return Windows(); }

bool Add(LayoutWindow* window) {
  if (Find(window->name())) return false;
  Windows().push_back(window);
  return true;
}

void Remove(const LayoutWindow* window) {
  auto& windows = Windows();
  const auto found = std::find(windows.begin(), windows.end(), window);
  if (found == windows.end()) return;
  windows.erase(found);
  if (windows.empty() && OnEmpty()) OnEmpty()();
}

void SetOnEmpty(std::function<void()> callback) { OnEmpty() = std::move(callback); }

}  // namespace shizi::ui::window_registry
