// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/lesson_shelf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/text/text_codec.h"
#include "platform/userfolder/user_folder.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

// Keeps lessons as folders under one root and guards each with a lock file inside its folder. Take
// makes the root, the folder and the lock file as needed and returns the lock, which lasts as long
// as the Hold does. Save writes under a lock its caller already has, whereas Delete takes the lock
// itself. Since the lock file lies inside the folder, Rename moves it along with the lesson.
// Methods report failure as a message for the person, and an empty string means success.
constexpr const char* kLockFile = ".lesson.lock";
constexpr std::size_t kMaxNameBytes = 120;

std::string Quoted(const std::string& text) { return "“" + text + "”"; }

}  // namespace

std::optional<fs::path> LessonShelfPath(const char* xdgDataHome, const char* home) {
  const std::optional<fs::path> user = UserFolderPath(xdgDataHome, home);
  if (!user) return std::nullopt;
  return *user / "lessons";
}

std::string LessonNameProblem(const std::string& name) {
  if (name.empty()) return "请给课程起个名字";
  // The limit counts UTF-8 bytes, not characters: at three bytes for a common Han character it
  // allows 40 of them.
  if (name.size() > kMaxNameBytes) return "课程名字太长了；请短一些";
  const std::optional<std::u32string> letters = Utf8ToCodePoints(name);
  if (!letters) return "课程名字里有不能识别的字符";
  for (const char32_t c : *letters) {
    // The name becomes a single path component below the root, so a slash in it would lead to some
    // other folder.
    if (c < 0x20 || c == 0x7F || c == U'/' || c == U'\\') return "课程名字里不能有斜杠或控制字符";
  }
  // Refusing a leading dot also rules out "." and "..", which would mean the root itself and its
  // parent.
  if (name.front() == '.' || name.front() == ' ' || name.back() == ' ')
    return "课程名字不能以点或空格开头，也不能以空格结尾";
  return {};
}

std::string LessonShelf::MakeRoot() const {
  std::error_code error;
  // A root that already exists is no error here, so Take can call this each time.
  fs::create_directories(root_, error);
  if (error) return WriteFailureMessage(root_, error.value());
  // Lessons are the user's own, as the folder above them is.
  fs::permissions(root_, fs::perms::owner_all, error);
  return LessonFolderProblem(root_);
}

std::vector<std::string> LessonShelf::Names() const {
  std::vector<std::string> names;
  std::error_code error;
  // If the root cannot be opened, for instance before the first lesson is saved, the iterator
  // starts at its end and the list stays empty.
  for (const fs::directory_entry& entry : fs::directory_iterator(root_, error)) {
    const std::string name = entry.path().filename().string();
    // The name rule is the one Take applies, so a listed name is one it accepts. is_directory
    // follows links, hence the separate test for a symlink.
    if (LessonNameProblem(name).empty() && entry.is_directory(error) && !entry.is_symlink(error))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

LessonShelf::Hold LessonShelf::Take(const std::string& name) const {
  Hold hold;
  if (hold.problem = LessonNameProblem(name); !hold.problem.empty()) return hold;
  if (hold.problem = MakeRoot(); !hold.problem.empty()) return hold;
  const fs::path folder = FolderOf(name);
  // An existing folder is the normal case for a saved lesson, so EEXIST passes and
  // LessonFolderProblem judges what is there.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    hold.problem = WriteFailureMessage(folder, errno);
    return hold;
  }
  if (hold.problem = LessonFolderProblem(folder); !hold.problem.empty()) return hold;
  const fs::path lockPath = folder / kLockFile;
  // This open only makes sure that the file exists for Acquire to lock, so the descriptor is
  // closed at once. There is no O_TRUNC or O_EXCL, so a lock file from an earlier session is used
  // again as it is.
  const int fd = open(lockPath.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    hold.problem = WriteFailureMessage(lockPath, errno);
    return hold;
  }
  close(fd);
  int error = 0;
  hold.lock = FileLock::Acquire(lockPath, LockKind::Exclusive, &error);
  if (!hold.lock) {
    hold.problem = error == EWOULDBLOCK
                       ? "课程" + Quoted(name) +
                             "已在另一个课程编辑窗口里打开；请到那个窗口里编辑，或先把它关掉"
                       : WriteFailureMessage(lockPath, error);
  }
  return hold;
}

std::string LessonShelf::Save(const std::string& name, const std::vector<LessonRow>& rows,
                              const Lexicon& lexicon, const LessonVoicesWriter& voices) const {
  if (std::string problem = LessonNameProblem(name); !problem.empty()) return problem;
  return WriteLessonFolder(FolderOf(name), rows, lexicon, voices);
}

std::string LessonShelf::Rename(const std::string& from, const std::string& to) const {
  if (std::string problem = LessonNameProblem(to); !problem.empty()) return problem;
  // The kernel refuses a taken name in the same step as the rename, so two
  // makers choosing one new name at once cannot both have it, and an empty
  // folder of that name is not silently replaced.
  const fs::path source = FolderOf(from);
  const fs::path target = FolderOf(to);
  int result = renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
  if (result != 0 && errno == EINVAL) {
    // A file system that cannot refuse in the same step: look first.
    std::error_code error;
    // result is still nonzero here, so setting errno is enough to reach the message about a taken
    // name. symlink_status does not follow links, so even a dangling link counts as taken.
    if (fs::exists(fs::symlink_status(target, error)))
      errno = EEXIST;
    else
      result = std::rename(source.c_str(), target.c_str());
  }
  if (result != 0)
    return errno == EEXIST ? "已经有一课叫" + Quoted(to) + "了；请换一个名字"
                           : WriteFailureMessage(source, errno);
  return {};
}

std::string LessonShelf::Delete(const std::string& name) const {
  if (std::string problem = LessonNameProblem(name); !problem.empty()) return problem;
  const fs::path folder = FolderOf(name);
  std::error_code error;
  // This look must come before Take, which would create a folder for a name that has none.
  const fs::file_status status = fs::symlink_status(folder, error);
  if (!fs::is_directory(status) || fs::is_symlink(status))
    return "没有叫" + Quoted(name) + "的课程";
  // hold lives until the return, so the lock covers the removal of the folder, lock file included.
  Hold hold = Take(name);
  if (!hold.lock) return hold.problem;
  fs::remove_all(folder, error);
  if (error) return WriteFailureMessage(folder, error.value());
  return {};
}

}  // namespace shizi
