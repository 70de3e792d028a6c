// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/instance/folder_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace shizi {
namespace {

// The abstract socket's address: a leading zero byte, then the name.
// Named by the folder's identity rather than its path, so that two paths
// to one folder meet, and by the user, so that users do not meet.
std::optional<sockaddr_un> RaiseAddress(int folder) {
  struct stat identity {};
  if (::fstat(folder, &identity) != 0) return std::nullopt;
  const std::string name = "shizi-raise/" + std::to_string(::getuid()) + "/" +
                           std::to_string(identity.st_dev) + "/" + std::to_string(identity.st_ino);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.size() + 1 > sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  return address;
}

socklen_t AddressLength(const sockaddr_un& address) {
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                std::strlen(address.sun_path + 1));
}

int Listen(int folder) {
  const std::optional<sockaddr_un> address = RaiseAddress(folder);
  if (!address) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), AddressLength(*address)) != 0 ||
      ::listen(fd, 4) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int OpenCurrentFolder() { return ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

}  // namespace

std::optional<FolderInstance> FolderInstance::Claim() {
  const int folder = OpenCurrentFolder();
  if (folder < 0) return FolderInstance(-1, -1);
  int locked;
  do locked = ::flock(folder, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK) {
    ::close(folder);
    return std::nullopt;
  }
  return FolderInstance(folder, Listen(folder));
}

FolderInstance::FolderInstance(FolderInstance&& other) noexcept
    : folder_(other.folder_), listener_(other.listener_) {
  other.folder_ = -1;
  other.listener_ = -1;
}

FolderInstance::~FolderInstance() {
  if (listener_ >= 0) ::close(listener_);
  if (folder_ >= 0) ::close(folder_);
}

void AskRunningInstanceToRaise() {
  const int folder = OpenCurrentFolder();
  if (folder < 0) return;
  const std::optional<sockaddr_un> address = RaiseAddress(folder);
  ::close(folder);
  if (!address) return;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  // The connection is the request; the holder needs no bytes.
  ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), AddressLength(*address));
  ::close(fd);
}

}  // namespace shizi
