// SPDX-License-Identifier: GPL-3.0-or-later
// shizi-lesson: makes, imports and exports lessons of one's own from the
// command line, as the lesson maker's window does.
#include <iostream>

#include "tools/lessonmaker/lesson_voices.h"
#include "tools/shizi-lesson/lesson_commands.h"

int main(int argc, char** argv) {
  return shizi::RunLessonCommand(std::vector<std::string>(argv, argv + argc),
                                 shizi::BuiltLessonVoices(), std::cout, std::cerr);
}
