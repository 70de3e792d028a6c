// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lesson being edited: its rows, and every edit undoable and redoable.
// An edit keeps the rows as they were before it, which for a lesson of a
// few hundred short rows costs little and cannot drift from what the edit
// did. Not thread-safe: the window's thread alone uses it.
#include <string>
#include <vector>

#include "tools/lessonmaker/lesson_row.h"
#include "tools/lessonmaker/lexicon.h"

namespace shizi {

enum class RowColumn { Character, Reading, Word, WordPinyin };

class LessonDraft {
 public:
  explicit LessonDraft(std::vector<LessonRow> rows = {}) : rows_(std::move(rows)) {}

  const std::vector<LessonRow>& rows() const { return rows_; }

  // Each edit returns false, changing nothing, when its row or place does
  // not exist or when it would change nothing.
  bool ChangeCell(std::size_t row, RowColumn column, std::size_t word, const std::string& text);
  // A new reading brings that reading's suggested words with it.
  bool ChooseReading(std::size_t row, const std::string& reading, const Lexicon& lexicon);
  bool ReplaceWord(std::size_t row, std::size_t word, const LexiconWord& replacement);
  // The row at `from` ends up at index `to` of the new order.
  bool MoveRow(std::size_t from, std::size_t to);
  bool DeleteRow(std::size_t row);
  bool InsertRow(std::size_t at, const LessonRow& row);
  bool ReplaceAll(std::vector<LessonRow> rows);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  bool Undo();
  bool Redo();

  // Whether the rows differ from those last marked saved.
  bool IsModified() const { return modified_; }
  void MarkSaved() { modified_ = false; }

 private:
  bool Commit(std::vector<LessonRow> next);

  std::vector<LessonRow> rows_;
  std::vector<std::vector<LessonRow>> undo_;
  std::vector<std::vector<LessonRow>> redo_;
  bool modified_ = false;
};

// The further words the lexicon has for a row's character in its reading,
// beyond those the row already shows.
std::vector<LexiconWord> FurtherWords(const LessonRow& row, const Lexicon& lexicon);

}  // namespace shizi
