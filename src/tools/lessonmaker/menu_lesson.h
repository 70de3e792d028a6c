// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lesson the desktop's menu entry opens: the character data in the
// user's own working folder, where the launcher starts 快乐识字. Making a
// lesson of one's own that lesson, or going back to the built-in one,
// keeps what was there before as "sz1.sys.previous", so that no lesson is
// ever lost to a click. A lesson put there is the user's own and is kept
// across updates of the program.
#include <filesystem>
#include <string>

#include "tools/lessonmaker/lesson_folder.h"

namespace shizi {

inline constexpr const char* kPreviousMenuLesson = "sz1.sys.previous";

// Puts the lesson of `lessonFolder` (written by the maker) into
// `userFolder`, with its voice file. "" or what went wrong, in Chinese.
std::string MakeMenuLesson(const std::filesystem::path& lessonFolder,
                           const std::filesystem::path& userFolder,
                           const LessonVoicesWriter& voices);

// Puts the shipped character data `shipped` back into `userFolder`.
std::string RestoreBuiltInLesson(const std::filesystem::path& shipped,
                                 const std::filesystem::path& userFolder,
                                 const LessonVoicesWriter& voices);

}  // namespace shizi
