// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's windows by layout name. Interface thread only.
#include <functional>
#include <string_view>
#include <vector>

namespace shizi::ui {

class LayoutWindow;

namespace window_registry {

LayoutWindow* Find(std::string_view name);
std::vector<LayoutWindow*> All();
bool Add(LayoutWindow* window);  // false when the name is taken
void Remove(const LayoutWindow* window);
// Called whenever the last window has gone.
void SetOnEmpty(std::function<void()> callback);

}  // namespace window_registry
}  // namespace shizi::ui
