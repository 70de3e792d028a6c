// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson/working_copy_error.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/replacement/write_failure_cause.h"

namespace shizi {

namespace {

std::string Message(const std::string& folder, const std::string& cause) {
  return "无法在文件夹“" + folder + "”中建立工作副本 sz2.sys：" + cause + "。";
}

// The account's name, or its number where the system knows no name.
std::string UserName(uid_t uid) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return found->pw_name;
  return std::to_string(uid);
}

}  // namespace

std::string WorkingCopyErrorMessage(const std::string& folder, int error) {
  return Message(folder, WriteFailureCause(error, "sz2.sys"));
}

std::optional<std::string> OtherUsersFileInTheWay(std::string_view file, int error) {
  if (error != EACCES && error != EPERM) return std::nullopt;
  struct stat info {};
  if (::fstatat(AT_FDCWD, std::string(file).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      info.st_uid == ::geteuid())
    return std::nullopt;
  if (::faccessat(AT_FDCWD, ".", W_OK, AT_EACCESS) != 0) return std::nullopt;
  return UserName(info.st_uid);
}

std::string OtherUsersWorkingCopyMessage(const std::string& folder, const std::string& owner) {
  return Message(folder, "那里已有一个属于另一个用户（" + owner +
                             "）的 sz2.sys，只有该用户或管理员能删除它。请该用户退出快乐识字并"
                             "删除这个文件，或者在您自己的文件夹中启动快乐识字");
}

}  // namespace shizi
