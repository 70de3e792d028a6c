// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/menu_lesson.h"

#include <cerrno>

#include "platform/files/whole_file.h"
#include "platform/replacement/file_replacement.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

// A character data file of the largest lesson is well under this.
constexpr std::size_t kMaxDataBytes = 64u << 20;

// Replaces the menu's lesson by `data`, keeping the one there before.
std::string PutMenuData(const std::string& data, const fs::path& userFolder,
                        const std::vector<LessonVoiceChoice>& choices,
                        const LessonVoicesWriter& voices) {
  std::error_code ignored;
  // Only a folder made here has its permissions set; one that already exists keeps its own. Errors
  // are not read at this point, as LessonFolderProblem judges the folder next.
  if (!fs::exists(fs::symlink_status(userFolder, ignored))) {
    fs::create_directories(userFolder, ignored);
    fs::permissions(userFolder, fs::perms::owner_all, ignored);
  }
  if (std::string problem = LessonFolderProblem(userFolder); !problem.empty()) return problem;
  const fs::path menuData = userFolder / kLessonDataFile;
  const WholeFile before = ReadWholeFile(menuData.string(), kMaxDataBytes);
  int error = 0;
  // Identical data is not kept: choosing the same lesson twice would otherwise replace the
  // previous lesson with a copy of the current one. The copy is written before the menu data
  // changes, so a failure here leaves the current lesson in place.
  if (before && before.bytes != data &&
      !ReplaceFile(userFolder / kPreviousMenuLesson, before.bytes, TargetLock::Check, &error))
    return WriteFailureMessage(userFolder / kPreviousMenuLesson, error);
  if (!ReplaceFile(menuData, data, TargetLock::Check, &error))
    return error == EWOULDBLOCK ? "快乐识字正开着；请先关掉它再换课程"
                                : WriteFailureMessage(menuData, error);
  // The voice file comes last, once the data it belongs to is in place, so an error returned from
  // here does not undo the change of lesson.
  return voices(userFolder, choices);
}

}  // namespace

std::string MakeMenuLesson(const fs::path& lessonFolder, const fs::path& userFolder,
                           const LessonVoicesWriter& voices) {
  const WholeFile data = ReadWholeFile((lessonFolder / kLessonDataFile).string(), kMaxDataBytes);
  if (!data) return "这课还没有保存；请先保存再试";
  // The folder is parsed for the readings the voices need and to refuse a lesson with a problem.
  // What goes to the menu is the file's bytes as read above, not the rows written anew.
  const LessonOnDisk lesson = ReadLessonFolder(lessonFolder);
  if (!lesson.problem.empty()) return lesson.problem;
  std::vector<LessonVoiceChoice> choices;
  for (const LessonRow& row : lesson.rows) choices.push_back({row.character, row.reading});
  return PutMenuData(data.bytes, userFolder, choices, voices);
}

std::string RestoreBuiltInLesson(const fs::path& shipped, const fs::path& userFolder,
                                 const LessonVoicesWriter& voices) {
  const WholeFile data = ReadWholeFile(shipped.string(), kMaxDataBytes);
  if (!data) return "找不到内置课程“" + shipped.string() + "”；请重新安装快乐识字";
  // The built-in lesson brings no chosen readings, so the voice writer runs with an empty list.
  return PutMenuData(data.bytes, userFolder, {}, voices);
}

}  // namespace shizi
