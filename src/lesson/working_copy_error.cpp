// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson/working_copy_error.h"

#include <cerrno>
#include <cstring>

namespace shizi {
namespace {

std::string Cause(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "这个文件夹不允许写入";
    case ENOSPC:
    case EDQUOT:
      return "磁盘已满";
    case EISDIR:
      return "那里已有一个名为 sz2.sys 的文件夹";
    case EWOULDBLOCK:
      return "sz2.sys 正被另一个程序使用";
    default:
      return error ? std::strerror(error) : "原因不明";
  }
}

}  // namespace

std::string WorkingCopyErrorMessage(const std::string& folder, int error) {
  return "无法在文件夹“" + folder + "”中建立工作副本 sz2.sys：" + Cause(error) + "。";
}

}  // namespace shizi
