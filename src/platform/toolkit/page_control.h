// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row of tabs along the top; the pages' area begins a fixed distance below
// the control's top. Controls standing on a page are children of this
// widget, placed relative to it, and shown only while their page is selected.
#include <QTabBar>
#include <QWidget>
#include <vector>

#include "platform/toolkit/layout.h"

namespace shizi::ui {

class PageControl : public QWidget {
 public:
  PageControl(const ControlLayout& layout, QWidget* parent);

  void AddToPage(int page, QWidget* control);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowPage(int page);

  QTabBar* tabs_;
  std::vector<std::pair<int, QWidget*>> pageControls_;
};

}  // namespace shizi::ui
