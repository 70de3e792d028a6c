// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/instance/user_runtime_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace shizi {
namespace {

// Nobody but the user (and root) can rename or replace what the user makes
// in `place`: it is the user's or root's and only its owner writes it, or
// it is sticky, as /tmp is.
bool NobodyElseReplacesIn(const std::filesystem::path& place) {
  struct stat info {};
  if (::stat(place.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  if (info.st_uid != ::geteuid() && info.st_uid != 0) return false;
  return (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (info.st_mode & S_ISVTX) != 0;
}

// Makes the folder when it is missing. One of ours with a looser mode
// (made by hand, say) is made private; one of anybody else's is refused,
// as whoever made it could watch or take every name in it.
bool MakePrivateFolder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  const bool own = ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() &&
                   ((info.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
  ::close(fd);
  return own;
}

}  // namespace

std::optional<std::filesystem::path> UserRuntimeFolder(
    const char* runtimeDir, const std::filesystem::path& sharedTemporary) {
  // Relative or empty values are to be ignored, as the base directory
  // specification says.
  if (runtimeDir && runtimeDir[0] == '/' && NobodyElseReplacesIn(runtimeDir)) {
    const std::filesystem::path folder = std::filesystem::path(runtimeDir) / "shizi";
    if (MakePrivateFolder(folder)) return folder;
  }
  if (NobodyElseReplacesIn(sharedTemporary)) {
    const std::filesystem::path folder = sharedTemporary / ("shizi-" + std::to_string(::geteuid()));
    if (MakePrivateFolder(folder)) return folder;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> UserRuntimeFolder() {
  return UserRuntimeFolder(std::getenv("XDG_RUNTIME_DIR"), "/tmp");
}

}  // namespace shizi
