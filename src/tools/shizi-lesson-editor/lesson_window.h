// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lesson maker's window: a table of the lesson's rows over the maker's
// logic, which decides everything; the window shows the rows and their
// checks and hands each edit on. Every change is made to the lesson being
// edited and the table is then shown afresh from it, so that what the table
// shows can never drift from what will be saved. The interface thread only.
#include <QMainWindow>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/lessonmaker/lesson_draft.h"
#include "tools/lessonmaker/lesson_folder.h"
#include "tools/lessonmaker/lesson_shelf.h"
#include "tools/lessonmaker/lexicon.h"

class QAction;
class QTableWidget;

namespace shizi {

struct LessonWindowSetup {
  Lexicon lexicon;
  std::filesystem::path shelf;       // where saved lessons live
  std::filesystem::path userFolder;  // the menu entry's working folder
  std::filesystem::path builtIn;     // the shipped character data
  std::filesystem::path firstGradeList;
  LessonVoicesWriter voices;
};

class LessonWindow : public QMainWindow {
 public:
  explicit LessonWindow(LessonWindowSetup setup);
  ~LessonWindow() override;

  // A new, unsaved lesson of the Han characters of `text`.
  void StartFromText(const std::string& text);

  const LessonDraft& draft() const { return draft_; }
  QTableWidget* table() const { return table_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void Refresh();
  void RefreshSoon();
  void OnCellEdited(int row, int column);
  void OnRowDragged(int fromVisual, int toVisual);
  void OfferWords(const QPoint& where);
  void Apply(bool changed);

  void NewLesson();
  void OpenLesson();
  bool SaveLesson();
  void RenameLesson();
  void DeleteLesson();
  void ImportLesson();
  void ExportLesson();
  void TryLesson();
  void MakeMenuLesson();
  void RestoreBuiltIn();

  bool MayDropChanges();
  bool SavedAndUnchanged();
  void Warn(const QString& title, const std::string& text);

  LessonWindowSetup setup_;
  LessonShelf shelf_;
  LessonDraft draft_;
  std::string name_;  // "" until saved
  std::optional<FileLock> hold_;
  QTableWidget* table_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  bool refreshQueued_ = false;
};

}  // namespace shizi
