// SPDX-License-Identifier: GPL-3.0-or-later
// The folder where a user's programs meet is the user's own and nobody
// else's, wherever it is found.
#include "platform/instance/user_runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "temporary_folder.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

constexpr uid_t kOtherUser = 65534;

// A folder `runtime` in the test's folder stands for $XDG_RUNTIME_DIR and
// a sticky folder `shared` for /tmp.
enum class RuntimeDir { Unset, Set, Relative };

struct RuntimeCase {
  const char* name;
  std::function<void(const fs::path& runtime, const fs::path& shared)> prepare;
  RuntimeDir runtimeDir;   // what $XDG_RUNTIME_DIR says
  std::string expected;    // relative to the test's folder; "" for nothing
  bool needsRoot = false;  // to make a file of another user's
};

void PrintTo(const RuntimeCase& c, std::ostream* os) { *os << c.name; }

std::string OwnFallback() { return "shared/shizi-" + std::to_string(::geteuid()); }

void Chown(const fs::path& path, uid_t owner) {
  ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0) << path;
}

class UserRuntimeFolderTest : public ::testing::TestWithParam<RuntimeCase> {
 protected:
  TemporaryFolder folder_;
  const fs::path runtime_ = folder_.path() / "runtime";
  const fs::path shared_ = folder_.path() / "shared";
};

TEST_P(UserRuntimeFolderTest, IsTheUsersOwnPrivateFolderOrNone) {
  const RuntimeCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
  fs::create_directory(runtime_);
  fs::permissions(runtime_, fs::perms::owner_all);
  fs::create_directory(shared_);
  fs::permissions(shared_, fs::perms::all | fs::perms::sticky_bit);
  c.prepare(runtime_, shared_);
  const std::string runtime =
      c.runtimeDir == RuntimeDir::Relative ? runtime_.filename().string() : runtime_.string();

  const std::optional<fs::path> found =
      UserRuntimeFolder(c.runtimeDir == RuntimeDir::Unset ? nullptr : runtime.c_str(), shared_);

  if (c.expected.empty()) {
    EXPECT_FALSE(found) << *found;
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, folder_.path() / c.expected);
  struct stat info {};
  ASSERT_EQ(::lstat(found->c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_uid, ::geteuid());
  EXPECT_EQ(info.st_mode & 07777, 0700u);
}

const auto kNothing = [](const fs::path&, const fs::path&) {};

INSTANTIATE_TEST_SUITE_P(
    Instance, UserRuntimeFolderTest,
    ::testing::Values(
        RuntimeCase{"InTheRuntimeFolder", kNothing, RuntimeDir::Set, "runtime/shizi"},
        RuntimeCase{"InTheSharedPlaceWithoutARuntimeFolder", kNothing, RuntimeDir::Unset,
                    OwnFallback()},
        RuntimeCase{"RelativeRuntimeFolderIsIgnored", kNothing, RuntimeDir::Relative,
                    OwnFallback()},
        RuntimeCase{"OwnFolderMadePrivate",
                    [](const fs::path& runtime, const fs::path&) {
                      fs::create_directory(runtime / "shizi");
                      fs::permissions(runtime / "shizi", fs::perms::all);
                    },
                    RuntimeDir::Set, "runtime/shizi"},
        RuntimeCase{"RuntimeFolderOthersMayWrite",
                    [](const fs::path& runtime, const fs::path&) {
                      fs::permissions(runtime, fs::perms::all);
                    },
                    RuntimeDir::Set, OwnFallback()},
        RuntimeCase{"LinkInTheRuntimeFolder",
                    [](const fs::path& runtime, const fs::path&) {
                      fs::create_directory(runtime / "elsewhere");
                      fs::permissions(runtime / "elsewhere", fs::perms::owner_all);
                      fs::create_directory_symlink(runtime / "elsewhere", runtime / "shizi");
                    },
                    RuntimeDir::Set, OwnFallback()},
        RuntimeCase{"RuntimeFolderOfAnotherUser",
                    [](const fs::path& runtime, const fs::path&) { Chown(runtime, kOtherUser); },
                    RuntimeDir::Set, OwnFallback(), true},
        RuntimeCase{"AnotherUsersFolderInTheRuntimeFolder",
                    [](const fs::path& runtime, const fs::path&) {
                      fs::create_directory(runtime / "shizi");
                      fs::permissions(runtime / "shizi", fs::perms::owner_all);
                      Chown(runtime / "shizi", kOtherUser);
                    },
                    RuntimeDir::Set, OwnFallback(), true},
        RuntimeCase{"TakenInTheSharedPlaceByAnotherUser",
                    [](const fs::path&, const fs::path& shared) {
                      const fs::path taken = shared / ("shizi-" + std::to_string(::geteuid()));
                      fs::create_directory(taken);
                      fs::permissions(taken, fs::perms::owner_all);
                      Chown(taken, kOtherUser);
                    },
                    RuntimeDir::Unset, "", true},
        RuntimeCase{"SharedPlaceNotSticky",
                    [](const fs::path&, const fs::path& shared) {
                      fs::permissions(shared, fs::perms::all);
                    },
                    RuntimeDir::Unset, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shizi
