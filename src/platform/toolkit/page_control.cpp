// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/page_control.h"

#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

#include "platform/text/text_codec.h"
#include "platform/toolkit/font_faces.h"

namespace shizi::ui {
namespace {

// Where the pages' area begins, below the control's top.
constexpr int kPagesTop = 24;

}  // namespace

PageControl::PageControl(const ControlLayout& layout, QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)) {
  tabs_->setFont(MakeFont(layout.font));
  tabs_->setDrawBase(false);
  tabs_->setExpanding(false);
  for (const std::string& caption : layout.pageCaptions)
    tabs_->addTab(QString::fromStdString(GbkToUtf8(caption)));
  // The tabs end where the pages begin.
  const int tabHeight = std::min(tabs_->sizeHint().height(), kPagesTop);
  tabs_->setGeometry(0, kPagesTop - tabHeight, layout.rect.width, tabHeight);
  QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int page) { ShowPage(page); });
}

void PageControl::AddToPage(int page, QWidget* control) {
  pageControls_.emplace_back(page, control);
  control->setVisible(page == tabs_->currentIndex() || (tabs_->count() == 0 && page == 0));
}

void PageControl::ShowPage(int page) {
  for (auto& [onPage, control] : pageControls_) control->setVisible(onPage == page);
}

void PageControl::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
  frame.rect = QRect(0, kPagesTop - overlap, width(), height() - kPagesTop + overlap);
  frame.shape = QTabBar::RoundedNorth;
  frame.tabBarSize = tabs_->size();
  frame.tabBarRect = tabs_->geometry();
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // The pages are solid; only the strip beside the tabs lets the window's
  // picture through.
  painter.fillRect(frame.rect, palette().color(QPalette::Button));
  painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

}  // namespace shizi::ui
