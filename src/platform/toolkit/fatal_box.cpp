// SPDX-License-Identifier: GPL-3.0-or-later
// The fatal error box.
#include <QMessageBox>

#include "platform/toolkit/taskbar.h"
#include "platform/toolkit/toolkit.h"

namespace shizi::ui {

void ShowFatalBox(const std::string& utf8Text) {
  // A fault can come before the program has set the toolkit up.
  InitToolkit();
  QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"), QString::fromStdString(utf8Text),
                  QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  KeepOutOfTaskbar(box);
  box.exec();
}

}  // namespace shizi::ui
