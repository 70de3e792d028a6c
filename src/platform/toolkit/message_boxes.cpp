// SPDX-License-Identifier: GPL-3.0-or-later
// The program's two message boxes: the fatal error box, and the notice of
// a step that failed while the program goes on.
#include <QApplication>
#include <QMessageBox>

#include "platform/toolkit/taskbar.h"
#include "platform/toolkit/toolkit.h"

namespace shizi::ui {
namespace {

void ShowBox(QMessageBox::Icon icon, const QString& title, const std::string& utf8Text,
             QWidget* over) {
  QMessageBox box(icon, title, QString::fromStdString(utf8Text), QMessageBox::Ok, over);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  KeepOutOfTaskbar(box);
  box.exec();
}

}  // namespace

void ShowFatalBox(const std::string& utf8Text) {
  // A fault can come before the program has set the toolkit up.
  InitToolkit();
  ShowBox(QMessageBox::Critical, QStringLiteral("错误"), utf8Text, nullptr);
}

void ShowNoticeBox(const std::string& utf8Text) {
  // Over the window the child was using, and modal to it.
  ShowBox(QMessageBox::Warning, QStringLiteral("提示"), utf8Text, QApplication::activeWindow());
}

}  // namespace shizi::ui
