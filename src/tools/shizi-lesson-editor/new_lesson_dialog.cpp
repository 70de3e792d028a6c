// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shizi-lesson-editor/new_lesson_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "tools/lessonmaker/first_grade_list.h"

namespace shizi {

std::optional<std::string> AskNewLessonText(QWidget* parent, const std::filesystem::path& list) {
  QDialog dialog(parent);
  dialog.setWindowTitle("新建课程");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("输入或粘贴要学的字（只取汉字，重复的字只取一次）："));
  auto* text = new QPlainTextEdit;
  layout->addWidget(text);

  std::string why;
  const std::optional<std::vector<ListedLesson>> lessons = ReadFirstGradeList(list, &why);
  if (lessons && !lessons->empty()) {
    layout->addWidget(new QLabel("或者从一年级识字表里选一课："));
    auto* chooser = new QComboBox;
    chooser->addItem("（不选）");
    for (const ListedLesson& lesson : *lessons) {
      chooser->addItem(
          QString::fromStdString(lesson.term + " " + lesson.lesson + " " + lesson.title),
          QString::fromStdString(lesson.characters));
    }
    QObject::connect(chooser, &QComboBox::currentIndexChanged, &dialog, [chooser, text](int index) {
      if (index > 0) text->setPlainText(chooser->itemData(index).toString());
    });
    layout->addWidget(chooser);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(480, 320);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return text->toPlainText().toStdString();
}

}  // namespace shizi
