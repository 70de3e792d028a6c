// SPDX-License-Identifier: GPL-3.0-or-later
// The themed look of the standard controls: Qt's Fusion style in one of
// three colour schemes, with the scheme's colour for frames.
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include "platform/toolkit/toolkit.h"

namespace shizi::ui {
namespace {

struct Scheme {
  QColor face;
  QColor frame;
  QColor highlight;
};

Scheme SchemeColours(int scheme) {
  switch (scheme) {
    case 1:  // blue
      return {{236, 233, 216}, {127, 157, 185}, {49, 106, 197}};
    case 2:  // olive green
      return {{236, 233, 216}, {164, 185, 127}, {147, 160, 112}};
    default:  // silver
      return {{224, 223, 227}, {198, 197, 215}, {178, 180, 191}};
  }
}

class ThemedStyle : public QProxyStyle {
 public:
  explicit ThemedStyle(QColor frame)
      : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), frame_(frame) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    switch (element) {
      case PE_Frame:
      case PE_FrameLineEdit:
      case PE_FrameTabWidget:
      case PE_FrameGroupBox:
        painter->save();
        painter->setPen(frame_);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
      case PE_PanelButtonCommand:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(frame_);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter->restore();
        return;
      default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
  }

 private:
  QColor frame_;
};

QPalette SchemePalette(const Scheme& scheme) {
  QPalette palette(scheme.face);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::black);
  palette.setColor(QPalette::Highlight, scheme.highlight);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  // Sunken panels draw their edges in these.
  palette.setColor(QPalette::Dark, scheme.frame);
  palette.setColor(QPalette::Mid, scheme.frame);
  palette.setColor(QPalette::Light, Qt::white);
  return palette;
}

int& CurrentScheme() {
  static int scheme = 0;
  return scheme;
}

}  // namespace

void UseThemedLook(int scheme) {
  if (scheme < 1 || scheme > 3 || scheme == CurrentScheme()) return;
  CurrentScheme() = scheme;
  const Scheme colours = SchemeColours(scheme);
  QApplication::setStyle(new ThemedStyle(colours.frame));
  QApplication::setPalette(SchemePalette(colours));
}

}  // namespace shizi::ui
