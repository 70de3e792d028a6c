// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/replacement/write_failure_cause.h"

#include <cerrno>
#include <cstring>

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

}  // namespace shizi
