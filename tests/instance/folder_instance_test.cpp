// SPDX-License-Identifier: GPL-3.0-or-later
// The claim on a working folder and the requests to come to the front, in
// one process: a lock on a folder conflicts with every other open of it,
// also in the same process, so each claim here stands for a program.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/instance/folder_instance.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

class FolderInstanceTest : public ::testing::Test {
 protected:
  FolderInstanceTest() {
    fs::create_directories(root_ / "a");
    fs::create_directories(root_ / "b");
    fs::create_directory_symlink(root_ / "a", root_ / "link-to-a");
  }
  ~FolderInstanceTest() override {
    fs::current_path(previous_);
    fs::remove_all(root_);
  }
  std::optional<FolderInstance> ClaimIn(const char* folder) {
    fs::current_path(root_ / folder);
    return FolderInstance::Claim();
  }
  // True when a request to come to the front is waiting on the listener.
  static bool RequestWaiting(const FolderInstance& holder) {
    pollfd ready{holder.raiseRequests(), POLLIN, 0};
    if (::poll(&ready, 1, 0) != 1) return false;
    const int connection = ::accept4(holder.raiseRequests(), nullptr, nullptr, SOCK_CLOEXEC);
    if (connection >= 0) ::close(connection);
    return connection >= 0;
  }

  const fs::path previous_ = fs::current_path();
  const fs::path root_ =
      fs::temp_directory_path() / ("shizi-instance-" + std::to_string(::getpid()));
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

TEST_F(FolderInstanceTest, ASecondStartAsksTheHolderOfItsFolderOnly) {
  std::optional<FolderInstance> a = ClaimIn("a");
  std::optional<FolderInstance> b = ClaimIn("b");
  ASSERT_TRUE(a && b);
  ASSERT_GE(a->raiseRequests(), 0);
  ASSERT_GE(b->raiseRequests(), 0);
  EXPECT_FALSE(RequestWaiting(*a));

  fs::current_path(root_ / "link-to-a");
  AskRunningInstanceToRaise();
  EXPECT_TRUE(RequestWaiting(*a));
  EXPECT_FALSE(RequestWaiting(*b));

  b.reset();
  fs::current_path(root_ / "b");
  AskRunningInstanceToRaise();  // nobody listens: returns all the same
  EXPECT_FALSE(RequestWaiting(*a));
}

}  // namespace
}  // namespace shizi
