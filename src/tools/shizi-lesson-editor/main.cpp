// SPDX-License-Identifier: GPL-3.0-or-later
// 识字课程编辑: the lesson maker's window, for parents and teachers who make
// lessons of their own for 快乐识字.
//   shizi-lesson-editor [--lexicon DIR] [--new TEXT]
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <cstdlib>
#include <cstring>

#include "platform/userfolder/user_folder.h"
#include "tools/lessonmaker/lesson_voices.h"
#include "tools/lessonmaker/program_locations.h"
#include "tools/shizi-lesson-editor/lesson_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("识字课程编辑");
  // The maker speaks Chinese whatever the desktop's language, and so do the
  // standard dialogs' buttons, from Qt's own translations.
  QTranslator dialogs;
  if (dialogs.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&dialogs);
  std::filesystem::path lexiconFolder = shizi::SharedDataPath("lexicon");
  std::string text;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--lexicon") == 0) lexiconFolder = argv[i + 1];
    if (std::strcmp(argv[i], "--new") == 0) text = argv[i + 1];
  }

  const std::optional<std::filesystem::path> userFolder =
      shizi::UserFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!userFolder) {
    QMessageBox::critical(nullptr, "识字课程编辑",
                          "不知道把课程存在哪里：环境里没有 HOME。请从桌面的菜单打开课程编辑。");
    return 1;
  }
  shizi::LessonWindowSetup setup{.shelf = *userFolder / "lessons",
                                 .userFolder = *userFolder,
                                 .builtIn = shizi::SharedDataPath("sz1.sys"),
                                 .firstGradeList = lexiconFolder / "first-grade.tsv",
                                 .voices = shizi::BuiltLessonVoices()};
  std::string why;
  if (std::optional<shizi::Lexicon> lexicon = shizi::Lexicon::Read(lexiconFolder, &why)) {
    setup.lexicon = std::move(*lexicon);
  } else {
    QMessageBox::warning(nullptr, "识字课程编辑",
                         QString::fromStdString(why + "。没有字库就没有建议的读音和词，"
                                                      "每个字都要自己填写；请重新安装快乐识字。"));
  }
  shizi::LessonWindow window(std::move(setup));
  if (!text.empty()) window.StartFromText(text);
  window.show();
  return QApplication::exec();
}
