// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/lesson_voices.h"

namespace shizi {

// The one place that names the writer of the voice file.
LessonVoicesWriter BuiltLessonVoices() { return WriteNoLessonVoices; }

}  // namespace shizi
