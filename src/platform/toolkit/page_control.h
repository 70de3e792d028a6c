// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row of tabs along the top; the pages' area begins a fixed distance below
// the control's top. Controls standing on a page are children of this
// widget, placed relative to it, and shown only while their page is selected.
#include <QTabBar>
#include <QWidget>
#include <vector>

#include "platform/toolkit/control.h"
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

// Holds the controls that stand on its pages; no properties or events.
class PageControlControl final : public Control {
 public:
  PageControlControl(const ControlLayout& layout, QWidget* parent)
      : pages_(new PageControl(layout, parent)) {}
  QWidget* widget() const override { return pages_; }
  void Raise(Event) override {}
  bool HasPages() const override { return true; }
  void AddToPage(int page, QWidget* control) override { pages_->AddToPage(page, control); }

 private:
  PageControl* pages_;  // owned by its parent widget
};

}  // namespace shizi::ui
