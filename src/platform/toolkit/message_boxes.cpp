// SPDX-License-Identifier: GPL-3.0-or-later
// The program's two message boxes: the fatal error box, and the notice of
// a step that failed while the program goes on.
#include <QApplication>
#include <QMessageBox>
#include <optional>

#include "platform/toolkit/box_title_strip.h"
#include "platform/toolkit/others_disabled.h"
#include "platform/toolkit/scene_stage.h"
#include "platform/toolkit/taskbar.h"
#include "platform/toolkit/toolkit.h"

namespace shizi::ui {
namespace {

void ShowBox(QMessageBox::Icon icon, const QString& title, const std::string& utf8Text,
             QWidget* over) {
  // Over a scene on a stage the box stands on the stage, scaled with the
  // scene; there it is a part of the stage's window, not a window that
  // could be modal, so the windows under it are disabled instead.
  const bool onStage = SceneStage::Showing() != nullptr;
  QMessageBox box(icon, title, QString::fromStdString(utf8Text), QMessageBox::Ok,
                  onStage ? nullptr : over);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  // No window manager frames a box on the stage, so it shows its title
  // itself.
  if (onStage) new BoxTitleStrip(&box);
  std::optional<OthersDisabled> under;
  if (onStage && PlaceBoxOnShowingStage(&box))
    under.emplace();
  else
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
