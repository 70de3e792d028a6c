// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/userfolder/user_folder_messages.h"

#include <cerrno>
#include <cstring>

namespace shizi {
namespace {

// Why a write failed, and what to do about it.
struct Cause {
  std::string why;
  std::string remedy;
};

Cause CauseOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return {"没有在那里写入的权限", "请让管理员检查这个文件夹和它上一级文件夹的权限"};
    case EROFS:
      return {"那里的磁盘只能读不能写", "请让管理员检查这个文件夹所在的磁盘"};
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return {"磁盘已满", "请删除一些不用的文件，腾出空间"};
    case EWOULDBLOCK:
      return {"文件正被另一个程序使用", "请关闭那个程序"};
    default:
      return {error ? std::strerror(error) : "原因不明", "请检查这个文件夹"};
  }
}

std::string Quoted(const std::filesystem::path& folder) { return "“" + folder.string() + "”"; }

}  // namespace

std::string UserFolderMessage(const UserFolderTrouble& trouble) {
  using Kind = UserFolderTrouble::Kind;
  const std::string folder = Quoted(trouble.folder);
  switch (trouble.kind) {
    case Kind::NoHome:
      return "找不到你的个人文件夹：环境变量 HOME 没有设置。请以平常的用户身份登录后再启动。";
    case Kind::DanglingLink:
      return "无法打开文件夹" + folder +
             "：那里是一个链接，它指向的位置不存在。请删除这个链接，或者建立它指向的文件夹，然后再"
             "启动。";
    case Kind::NotAFolder:
      return "无法打开文件夹" + folder +
             "：那里已有一个同名的文件，不是文件夹。请把这个文件移走或改名，然后再启动。";
    case Kind::NotOwned:
      return "文件夹" + folder +
             "属于另一个用户，不能在那里存放你的文件。请把它（或指向它的链接）移走或改名，"
             "再启动时会建立你自己的文件夹。";
    case Kind::OthersCanWrite:
      return "文件夹" + folder +
             "别的用户也可以写入，在那里存放你的文件不安全。请去掉别人的写入权限"
             "（chmod go-w），如果它是指向共享文件夹的链接，请删除这个链接，然后再启动。";
    case Kind::CannotMake:
      break;
  }
  const Cause cause = CauseOf(trouble.error);
  return "无法建立文件夹" + folder + "：" + cause.why + "。" + cause.remedy + "，然后再启动。";
}

std::string ShippedDataMessage(const std::filesystem::path& folder, int error) {
  const Cause cause = CauseOf(error);
  return "无法把识字数据 sz1.sys 放进文件夹" + Quoted(folder) + "：" + cause.why + "。" +
         cause.remedy + "，然后再启动。";
}

}  // namespace shizi
