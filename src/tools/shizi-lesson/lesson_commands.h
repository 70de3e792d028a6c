// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `shizi-lesson`: lessons for scripts and tests, as the window makes them.
//   make --out DIR [--reading 字=读音]... [--lexicon DIR] TEXT
//   import FILE.tsv --out DIR [--lexicon DIR]
//   export DIR FILE.tsv
// Errors go to `errors` in Chinese and leave no file behind.
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/lessonmaker/lesson_folder.h"

namespace shizi {

// The exit status: 0, 1 after a failure, 2 after a usage message.
int RunLessonCommand(const std::vector<std::string>& arguments, const LessonVoicesWriter& voices,
                     std::ostream& out, std::ostream& errors);

}  // namespace shizi
