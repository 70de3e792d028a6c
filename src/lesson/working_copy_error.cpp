// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson/working_copy_error.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace shizi {
std::string WriteFailureCause(int error, std::string_view file) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "这个文件夹不允许写入";
    case ENOSPC:
    case EDQUOT:
      return "磁盘已满";
    case EISDIR:
      return "那里已有一个名为 " + std::string(file) + " 的文件夹";
    case EWOULDBLOCK:
      return std::string(file) + " 正被另一个程序使用";
    case ENOMEM:
      return "内存不足，请关闭一些程序后再试";
    case EBADMSG:
      return "写下的 " + std::string(file) + " 读不回来，请检查磁盘";
    default:
      return error ? std::strerror(error) : "原因不明";
  }
}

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
