// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The writer of the lesson voice file this build has, for the command line
// and the window alike.
#include "tools/lessonmaker/lesson_folder.h"

namespace shizi {

LessonVoicesWriter BuiltLessonVoices();

}  // namespace shizi
