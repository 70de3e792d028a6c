// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a lesson may be saved, row by row, with what is wrong said in
// Chinese so that a parent or teacher can put it right. The same checks
// hold for typed rows, imported files and the command line.
#include <string>
#include <vector>

#include "tools/lessonmaker/lesson_row.h"
#include "tools/lessonmaker/lexicon.h"

namespace shizi {

// The most characters one lesson holds: ten times the built-in curriculum,
// far more than a child learns from one lesson, and still quick to write.
inline constexpr std::size_t kMaxLessonRows = 4000;

// "" when the row passes; else the first thing wrong with it. A reading the
// lexicon does not know for one of its characters does not pass; a
// character outside the lexicon takes any reading of Mandarin.
std::string CheckRow(const LessonRow& row, const Lexicon& lexicon);

// Every row's problem ("" when it passes), with a second row of a
// character named as the repeat it is.
std::vector<std::string> CheckRows(const std::vector<LessonRow>& rows, const Lexicon& lexicon);

// "" when the lesson may be saved; else why not, naming the first failing
// row (counted from 1) and how many fail.
std::string LessonProblem(const std::vector<LessonRow>& rows, const Lexicon& lexicon);

// A remark that does not stop saving: the suggestions were not read by a
// person yet, or the lexicon lacks the character. "" when there is none.
std::string RowRemark(const LessonRow& row, const Lexicon& lexicon);

}  // namespace shizi
