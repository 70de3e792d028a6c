// SPDX-License-Identifier: GPL-3.0-or-later
// The claim on a working folder and the requests to come to the front, in
// one process: a lock on a file conflicts with every other open of it, also
// in the same process, so each claim here stands for a program.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "platform/instance/folder_instance.h"
#include "temporary_folder.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using namespace std::chrono_literals;

// Long enough for any answer on a busy machine: an answered request
// returns as soon as the answer is there.
constexpr auto kPatience = 60s;
// For requests that can get no answer: any wait at all shows the bound.
constexpr auto kShortPatience = 50ms;

// Somebody who is not the user running the tests.
constexpr uid_t kOtherUser = 65534;

class FolderInstanceTest : public ::testing::Test {
 protected:
  FolderInstanceTest() {
    fs::create_directories(root() / "a");
    fs::create_directories(root() / "b");
    fs::create_directory_symlink(root() / "a", root() / "link-to-a");
    fs::create_directory(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
  }
  ~FolderInstanceTest() override { fs::current_path(previous_); }

  const fs::path& root() const { return folder_.path(); }
  std::optional<FolderInstance> ClaimIn(const char* folder) {
    fs::current_path(root() / folder);
    return FolderInstance::Claim(runtime_);
  }
  RaiseAnswer AskIn(const char* folder, std::chrono::milliseconds patience) {
    fs::current_path(root() / folder);
    return AskRunningInstanceToRaise(runtime_, patience);
  }
  // True when a request to come to the front is waiting on the listener.
  static bool RequestWaiting(const FolderInstance& holder) {
    pollfd ready{holder.raiseRequests(), POLLIN, 0};
    return ::poll(&ready, 1, 0) == 1;
  }

  const fs::path previous_ = fs::current_path();
  TemporaryFolder folder_;
  const fs::path runtime_ = folder_.path() / "runtime";
};

// Answers the holder's requests on a thread of its own, as the running
// program's event loop does, until the object goes.
class AnsweringHolder {
 public:
  explicit AnsweringHolder(const FolderInstance& holder)
      : thread_([this, &holder] {
          while (!stop_) {
            pollfd ready{holder.raiseRequests(), POLLIN, 0};
            if (::poll(&ready, 1, 10) == 1) holder.AnswerRaiseRequests();
          }
        }) {}
  ~AnsweringHolder() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

TEST_F(FolderInstanceTest, OneProgramPerFolderAndEachFolderIndependent) {
  std::optional<FolderInstance> a = ClaimIn("a");
  ASSERT_TRUE(a);
  EXPECT_FALSE(ClaimIn("a")) << "a second program in the same folder";
  EXPECT_FALSE(ClaimIn("link-to-a")) << "the same folder by another path";
  std::optional<FolderInstance> b = ClaimIn("b");
  EXPECT_TRUE(b) << "another folder";
  a.reset();
  EXPECT_TRUE(ClaimIn("a")) << "the folder is free once its program has ended";
}

TEST_F(FolderInstanceTest, NobodyElsesLockOnTheWorkingFolderKeepsTheProgramOut) {
  // Anybody who can read a folder can lock it; the claim must not depend
  // on that lock.
  const int folder = ::open((root() / "a").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(::flock(folder, LOCK_EX | LOCK_NB), 0);
  EXPECT_TRUE(ClaimIn("a"));
  ::close(folder);
}

TEST_F(FolderInstanceTest, ASecondStartIsAnsweredByTheHolderOfItsFolderOnly) {
  std::optional<FolderInstance> a = ClaimIn("a");
  std::optional<FolderInstance> b = ClaimIn("b");
  ASSERT_TRUE(a && b);
  ASSERT_GE(a->raiseRequests(), 0);
  ASSERT_GE(b->raiseRequests(), 0);
  AnsweringHolder answering(*a);
  EXPECT_EQ(AskIn("link-to-a", kPatience), RaiseAnswer::Raised);
  EXPECT_EQ(AskIn("a", kPatience), RaiseAnswer::Raised);
  EXPECT_FALSE(RequestWaiting(*b));
  EXPECT_FALSE(b->AnswerRaiseRequests());
}

// However a running program fails to answer, a second start gets its
// answer in bounded time.
TEST_F(FolderInstanceTest, AHolderThatCannotBeAskedIsNoAnswerInTime) {
  EXPECT_EQ(AskIn("a", kShortPatience), RaiseAnswer::NoAnswer) << "nobody there";

  std::optional<FolderInstance> a = ClaimIn("a");
  ASSERT_TRUE(a);
  // A frozen holder takes no connections: its queue fills up, and a
  // connect that waits for room must give up too.
  for (int k = 0; k < 20; ++k)
    ASSERT_EQ(AskIn("a", kShortPatience), RaiseAnswer::NoAnswer) << "request " << k;
  EXPECT_TRUE(RequestWaiting(*a));

  a.reset();
  EXPECT_EQ(AskIn("a", kShortPatience), RaiseAnswer::NoAnswer) << "the holder has ended";
}

TEST_F(FolderInstanceTest, AHolderThatCrashedLeavesAClaimTheNextStartTakesWhole) {
  const pid_t crashed = ::fork();
  ASSERT_GE(crashed, 0);
  if (crashed == 0) {
    // Claims and ends without any of its destructors, as a crash does.
    std::optional<FolderInstance> a = ClaimIn("a");
    ::_exit(a && a->raiseRequests() >= 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(crashed, &status, 0), crashed);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::optional<FolderInstance> again = ClaimIn("a");
  ASSERT_TRUE(again);
  ASSERT_GE(again->raiseRequests(), 0) << "the leftover socket kept the name";
  AnsweringHolder answering(*again);
  EXPECT_EQ(AskIn("a", kPatience), RaiseAnswer::Raised);
}

// Runs `act` in a child process as another user; the child's exit status.
pid_t StartAsOtherUser(const std::function<bool()>& act) {
  const pid_t child = ::fork();
  if (child == 0) {
    const bool ok = ::setgroups(0, nullptr) == 0 &&
                    ::setresgid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
                    ::setresuid(kOtherUser, kOtherUser, kOtherUser) == 0 && act();
    ::_exit(ok ? 0 : 1);
  }
  return child;
}

bool EndedWell(pid_t child) {
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

std::optional<sockaddr_un> AddressOf(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.string().size() >= sizeof address.sun_path) return std::nullopt;
  std::strcpy(address.sun_path, path.c_str());
  return address;
}

// Requests and answers count only between processes of one user. Nobody
// else can reach the user's runtime folder; these open it to another user
// to show that the program does not rely on that alone.
class OtherUserTest : public FolderInstanceTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    fs::permissions(root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(runtime_, fs::perms::all);
  }
  // The name of the socket a holder of `folder` listens on.
  fs::path SocketOf(const char* folder) {
    std::optional<FolderInstance> holder = ClaimIn(folder);
    for (const auto& entry : fs::directory_iterator(runtime_))
      if (fs::is_socket(entry.status())) return entry.path();
    return {};
  }
};

TEST_F(OtherUserTest, AnAnswerFromAnotherUsersProgramIsNoAnswer) {
  const fs::path socket = SocketOf("a");
  ASSERT_FALSE(socket.empty());
  const std::optional<sockaddr_un> address = AddressOf(socket);
  ASSERT_TRUE(address);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // Another user's program under the name, answering everybody.
  const pid_t stranger = StartAsOtherUser([&] {
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::listen(listener, 4) != 0 || ::write(ready[1], "x", 1) != 1)
      return false;
    const int connection = ::accept(listener, nullptr, nullptr);
    // The asker may have hung up already.
    if (connection >= 0) ::send(connection, "r", 1, MSG_NOSIGNAL);
    return connection >= 0;
  });
  ::close(ready[1]);
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the stranger could not listen";
  ::close(ready[0]);
  EXPECT_EQ(AskIn("a", kPatience), RaiseAnswer::NoAnswer);
  EXPECT_TRUE(EndedWell(stranger));
}

TEST_F(OtherUserTest, ARequestFromAnotherUserIsNeitherFollowedNorAnswered) {
  std::optional<FolderInstance> a = ClaimIn("a");
  ASSERT_TRUE(a);
  const fs::path socket = [&] {
    for (const auto& entry : fs::directory_iterator(runtime_))
      if (fs::is_socket(entry.status())) return entry.path();
    return fs::path();
  }();
  ASSERT_FALSE(socket.empty());
  fs::permissions(socket, fs::perms::all);
  const std::optional<sockaddr_un> address = AddressOf(socket);
  ASSERT_TRUE(address);
  // The stranger asks and ends well when its request gets no answer.
  const pid_t stranger = StartAsOtherUser([&] {
    const int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
      return false;
    char answer;
    return ::read(connection, &answer, 1) == 0;
  });
  pollfd waiting{a->raiseRequests(), POLLIN, 0};
  ASSERT_EQ(::poll(&waiting, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count())), 1);
  EXPECT_FALSE(a->AnswerRaiseRequests());
  EXPECT_TRUE(EndedWell(stranger));
}

}  // namespace
}  // namespace shizi
