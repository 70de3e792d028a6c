// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/lesson_draft.h"

#include <algorithm>

namespace shizi {

bool LessonDraft::Commit(std::vector<LessonRow> next) {
  if (next == rows_) return false;
  undo_.push_back(std::move(rows_));
  redo_.clear();
  rows_ = std::move(next);
  modified_ = true;
  return true;
}

bool LessonDraft::ChangeCell(std::size_t row, RowColumn column, std::size_t word,
                             const std::string& text) {
  if (row >= rows_.size() || word >= kLessonWordCount) return false;
  std::vector<LessonRow> next = rows_;
  LessonRow& changed = next[row];
  switch (column) {
    case RowColumn::Character:
      changed.character = text;
      break;
    case RowColumn::Reading:
      changed.reading = text;
      break;
    case RowColumn::Word:
      changed.words[word] = text;
      break;
    case RowColumn::WordPinyin:
      changed.wordPinyin[word] = text;
      break;
  }
  return Commit(std::move(next));
}

bool LessonDraft::ChooseReading(std::size_t row, const std::string& reading,
                                const Lexicon& lexicon) {
  if (row >= rows_.size()) return false;
  std::vector<LessonRow> next = rows_;
  if (lexicon.Contains(next[row].character)) {
    next[row] = SuggestedRow(lexicon, next[row].character, reading);
  } else {
    next[row].reading = reading;
  }
  return Commit(std::move(next));
}

bool LessonDraft::ReplaceWord(std::size_t row, std::size_t word, const LexiconWord& replacement) {
  if (row >= rows_.size() || word >= kLessonWordCount) return false;
  std::vector<LessonRow> next = rows_;
  next[row].words[word] = replacement.word;
  next[row].wordPinyin[word] = replacement.pinyin;
  return Commit(std::move(next));
}

bool LessonDraft::MoveRow(std::size_t from, std::size_t to) {
  if (from >= rows_.size() || to >= rows_.size()) return false;
  std::vector<LessonRow> next = rows_;
  LessonRow moved = std::move(next[from]);
  next.erase(next.begin() + static_cast<std::ptrdiff_t>(from));
  next.insert(next.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
  return Commit(std::move(next));
}

bool LessonDraft::DeleteRow(std::size_t row) {
  if (row >= rows_.size()) return false;
  std::vector<LessonRow> next = rows_;
  next.erase(next.begin() + static_cast<std::ptrdiff_t>(row));
  return Commit(std::move(next));
}

bool LessonDraft::InsertRow(std::size_t at, const LessonRow& row) {
  if (at > rows_.size()) return false;
  std::vector<LessonRow> next = rows_;
  next.insert(next.begin() + static_cast<std::ptrdiff_t>(at), row);
  return Commit(std::move(next));
}

bool LessonDraft::ReplaceAll(std::vector<LessonRow> rows) { return Commit(std::move(rows)); }

bool LessonDraft::Undo() {
  if (undo_.empty()) return false;
  redo_.push_back(std::move(rows_));
  rows_ = std::move(undo_.back());
  undo_.pop_back();
  modified_ = true;
  return true;
}

bool LessonDraft::Redo() {
  if (redo_.empty()) return false;
  undo_.push_back(std::move(rows_));
  rows_ = std::move(redo_.back());
  redo_.pop_back();
  modified_ = true;
  return true;
}

std::vector<LexiconWord> FurtherWords(const LessonRow& row, const Lexicon& lexicon) {
  std::vector<LexiconWord> further;
  for (const LexiconWord& word : lexicon.Words(row.character, row.reading)) {
    if (std::find(row.words.begin(), row.words.end(), word.word) == row.words.end())
      further.push_back(word);
  }
  return further;
}

}  // namespace shizi
