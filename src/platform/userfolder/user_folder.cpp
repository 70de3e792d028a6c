// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/userfolder/user_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace shizi {
namespace {

// mkdir -p with the mode of the XDG base directory specification. The
// first failure is kept: a folder that cannot be made says why better than
// the open that fails after it.
int MakeFolders(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}

UserFolderTrouble::Kind KindOfFailedOpen(const std::filesystem::path& folder) {
  struct stat named {
  }, target{};
  if (::lstat(folder.c_str(), &named) != 0) return UserFolderTrouble::Kind::CannotMake;
  const bool reached = ::stat(folder.c_str(), &target) == 0;
  if (S_ISLNK(named.st_mode) && !reached && errno == ENOENT)
    return UserFolderTrouble::Kind::DanglingLink;
  if (reached && !S_ISDIR(target.st_mode)) return UserFolderTrouble::Kind::NotAFolder;
  return UserFolderTrouble::Kind::CannotMake;
}

}  // namespace

std::optional<std::filesystem::path> UserFolderPath(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "shizi";
  if (home && home[0] != '\0') return std::filesystem::path(home) / ".local/share/shizi";
  return std::nullopt;
}

std::optional<UserFolderTrouble> EnterUserFolder(const std::filesystem::path& folder) {
  using Kind = UserFolderTrouble::Kind;
  const int makeError = MakeFolders(folder);
  // A link the user put there is followed: what counts is the folder it
  // leads to, checked below through the descriptor, which no later rename
  // of a name on the way can change.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int openError = errno;
    const Kind kind = KindOfFailedOpen(folder);
    return UserFolderTrouble{kind, folder, makeError ? makeError : openError};
  }
  struct stat info {};
  std::optional<UserFolderTrouble> trouble;
  if (::fstat(fd, &info) != 0) {
    trouble = UserFolderTrouble{Kind::CannotMake, folder, errno};
  } else if (info.st_uid != ::geteuid()) {
    trouble = UserFolderTrouble{Kind::NotOwned, folder};
  } else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    trouble = UserFolderTrouble{Kind::OthersCanWrite, folder};
  } else if (::fchdir(fd) != 0) {
    trouble = UserFolderTrouble{Kind::CannotMake, folder, errno};
  }
  ::close(fd);
  return trouble;
}

}  // namespace shizi
