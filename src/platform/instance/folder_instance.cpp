// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/instance/folder_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace shizi {
namespace {

using Clock = std::chrono::steady_clock;

// The answer to a request; any other byte, or none, is no answer.
constexpr char kRaisedAnswer = 'r';

// Closes a descriptor when it goes out of scope, unless it was let go.
class OwnedFd {
 public:
  explicit OwnedFd(int fd) : fd_(fd) {}
  ~OwnedFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The current folder's device and inode: one name for every path to it.
std::optional<std::string> CurrentFolderKey() {
  struct stat identity {};
  if (::stat(".", &identity) != 0) return std::nullopt;
  return std::to_string(identity.st_dev) + "-" + std::to_string(identity.st_ino);
}

std::filesystem::path LockPath(const std::filesystem::path& runtimeFolder, const std::string& key) {
  return runtimeFolder / (key + ".lock");
}

std::filesystem::path SocketPath(const std::filesystem::path& runtimeFolder,
                                 const std::string& key) {
  return runtimeFolder / (key + ".socket");
}

std::optional<sockaddr_un> SocketAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() + 1 > sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

const sockaddr* AsSockaddr(const sockaddr_un& address) {
  return reinterpret_cast<const sockaddr*>(&address);
}

// Anybody who can reach a socket may connect to it, and the far end of a
// socket may be anybody's: requests and answers count only between
// processes of one user.
bool PeerIsThisUser(int connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         size == sizeof peer && peer.uid == ::geteuid();
}

// The lock file, opened without following a link and only when it is a
// plain file of this user's.
int OpenLockFile(const std::filesystem::path& path) {
  OwnedFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  if (fd.get() < 0) return -1;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
    return -1;
  return fd.release();
}

int Listen(const std::string& path) {
  const std::optional<sockaddr_un> address = SocketAddress(path);
  if (!address) return -1;
  // The caller holds the claim, so a socket of that name is a crashed
  // holder's.
  struct stat there {};
  if (::lstat(path.c_str(), &there) == 0 && S_ISSOCK(there.st_mode)) ::unlink(path.c_str());
  OwnedFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (fd.get() < 0) return -1;
  if (::bind(fd.get(), AsSockaddr(*address), sizeof *address) != 0 || ::listen(fd.get(), 8) != 0)
    return -1;
  return fd.release();
}

timeval AsTimeval(Clock::duration duration) {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
  // A zero timeout means none at all to the socket options.
  if (us <= 0) return {0, 1};
  return {static_cast<time_t>(us / 1'000'000), static_cast<suseconds_t>(us % 1'000'000)};
}

bool AwaitAnswer(int connection, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{connection, POLLIN, 0};
    const int n = ::poll(&ready, 1, static_cast<int>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    char answer = 0;
    ssize_t got;
    do got = ::recv(connection, &answer, 1, MSG_DONTWAIT);
    while (got < 0 && errno == EINTR);
    if (got < 0 && errno == EAGAIN) continue;
    return got == 1 && answer == kRaisedAnswer;
  }
}

}  // namespace

std::optional<FolderInstance> FolderInstance::Claim(const std::filesystem::path& runtimeFolder) {
  const std::optional<std::string> key = CurrentFolderKey();
  if (!key) return Unclaimed();
  OwnedFd lock(OpenLockFile(LockPath(runtimeFolder, *key)));
  if (lock.get() < 0) return Unclaimed();
  int locked;
  do locked = ::flock(lock.get(), LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    if (errno == EWOULDBLOCK) return std::nullopt;
    return Unclaimed();
  }
  std::string socketPath = SocketPath(runtimeFolder, *key).string();
  const int listener = Listen(socketPath);
  if (listener < 0) socketPath.clear();
  return FolderInstance(lock.release(), listener, std::move(socketPath));
}

FolderInstance::FolderInstance(FolderInstance&& other) noexcept
    : lock_(std::exchange(other.lock_, -1)),
      listener_(std::exchange(other.listener_, -1)),
      socketPath_(std::move(other.socketPath_)) {
  other.socketPath_.clear();
}

FolderInstance::~FolderInstance() {
  // While the claim is still held: the name is this program's to remove.
  if (listener_ >= 0) {
    ::unlink(socketPath_.c_str());
    ::close(listener_);
  }
  if (lock_ >= 0) ::close(lock_);
}

bool FolderInstance::AnswerRaiseRequests() const {
  if (listener_ < 0) return false;
  bool asked = false;
  for (;;) {
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      break;
    }
    if (PeerIsThisUser(connection)) {
      asked = true;
      // MSG_NOSIGNAL: an asker that has given up and gone must not end
      // this program with SIGPIPE.
      ::send(connection, &kRaisedAnswer, 1, MSG_NOSIGNAL);
    }
    ::close(connection);
  }
  return asked;
}

RaiseAnswer AskRunningInstanceToRaise(const std::filesystem::path& runtimeFolder,
                                      std::chrono::milliseconds patience) {
  const Clock::time_point deadline = Clock::now() + patience;
  const std::optional<std::string> key = CurrentFolderKey();
  if (!key) return RaiseAnswer::NoAnswer;
  const std::optional<sockaddr_un> address = SocketAddress(SocketPath(runtimeFolder, *key));
  if (!address) return RaiseAnswer::NoAnswer;
  OwnedFd connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (connection.get() < 0) return RaiseAnswer::NoAnswer;
  // A holder that takes no connections lets its queue fill up, and a
  // connect then waits for room; the send timeout bounds that wait.
  const timeval limit = AsTimeval(deadline - Clock::now());
  if (::setsockopt(connection.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0 ||
      ::connect(connection.get(), AsSockaddr(*address), sizeof *address) != 0 ||
      !PeerIsThisUser(connection.get()))
    return RaiseAnswer::NoAnswer;
  return AwaitAnswer(connection.get(), deadline) ? RaiseAnswer::Raised : RaiseAnswer::NoAnswer;
}

}  // namespace shizi
