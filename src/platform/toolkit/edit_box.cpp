// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/edit_box.h"

#include "platform/text/text_codec.h"
#include "platform/toolkit/font_faces.h"

namespace shizi::ui {
namespace {

QPlainTextEdit* MakeEditBox(const ControlLayout& layout, QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  box->setReadOnly(true);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  box->setLineWidth(2);
  box->setFocusPolicy(Qt::StrongFocus);
  box->setFont(MakeFont(layout.font));

  QPalette colours = box->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setColor(group, QPalette::Base, Qt::white);
    colours.setColor(group, QPalette::Text, Qt::black);
  }
  // The selection shows only while the box has the focus.
  colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
  box->setPalette(colours);

  QString text = QString::fromStdString(GbkToUtf8(layout.text));
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  box->setPlainText(text);
  return box;
}

}  // namespace

EditBoxControl::EditBoxControl(const ControlLayout& layout, QWidget* parent)
    : box_(MakeEditBox(layout, parent)) {}

void EditBoxControl::ShowPointer(const QCursor& cursor) {
  box_->setCursor(cursor);
  // A text box shows its own pointer over its text area unless told.
  box_->viewport()->setCursor(cursor);
}

}  // namespace shizi::ui
