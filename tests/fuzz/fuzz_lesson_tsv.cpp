// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the reader of lesson files that teachers share.
// Besides crashes, leaks and undefined behaviour it stops on a result the
// maker could not use: rows beyond the bound of a lesson, a refusal that
// keeps rows, or a row that passes every check and does not read back the
// same once exported.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tools/lessonmaker/lesson_tsv.h"
#include "tools/lessonmaker/lexicon.h"
#include "tools/lessonmaker/row_check.h"

namespace {

using namespace shizi;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "lesson file reader invariant broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const LessonTsv read =
      ParseLessonTsv(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.problem.empty()) {
    Check(read.rows.empty(), "a refused file keeps rows");
    return 0;
  }
  Check(!read.rows.empty() && read.rows.size() <= kMaxLessonRows, "rows out of bounds");
  // Every character outside the lexicon: the checks see the teacher's own
  // readings and words, as for a character the lexicon lacks.
  const Lexicon none;
  const std::vector<std::string> problems = CheckRows(read.rows, none);
  std::vector<LessonRow> passing;
  for (std::size_t i = 0; i < read.rows.size(); ++i) {
    if (problems[i].empty()) passing.push_back(read.rows[i]);
  }
  if (passing.empty()) return 0;
  const LessonTsv again = ParseLessonTsv(FormatLessonTsv(passing));
  Check(again.problem.empty() && again.rows == passing, "not read as exported");
  return 0;
}
