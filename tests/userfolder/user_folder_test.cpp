// SPDX-License-Identifier: GPL-3.0-or-later
// Finding, making and checking the user's own folder.
#include "platform/userfolder/user_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "temporary_folder.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;
using Kind = UserFolderTrouble::Kind;
using testing::TemporaryFolder;

struct PathCase {
  const char* name;
  const char* xdgDataHome;
  const char* home;
  std::optional<fs::path> expected;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class UserFolderPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(UserFolderPathTest, FollowsTheEnvironment) {
  EXPECT_EQ(UserFolderPath(GetParam().xdgDataHome, GetParam().home), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, UserFolderPathTest,
    ::testing::Values(
        PathCase{"AbsoluteXdgDataHome", "/data/me", "/home/me", fs::path("/data/me/shizi")},
        PathCase{"RelativeXdgDataHomeIsIgnored", "data", "/home/me",
                 fs::path("/home/me/.local/share/shizi")},
        PathCase{"EmptyXdgDataHomeIsIgnored", "", "/home/me",
                 fs::path("/home/me/.local/share/shizi")},
        PathCase{"NoXdgDataHome", nullptr, "/home/me", fs::path("/home/me/.local/share/shizi")},
        PathCase{"XdgDataHomeWithoutHome", "/data/me", nullptr, fs::path("/data/me/shizi")},
        PathCase{"NeitherSet", nullptr, nullptr, std::nullopt},
        PathCase{"EmptyHome", nullptr, "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Run in a temporary folder `root`; the user's folder is root/data/shizi.
struct EnterCase {
  const char* name;
  std::function<void(const fs::path& root)> prepare;
  std::optional<Kind> trouble;  // nothing: entered
  bool needsRoot = false;       // to give a folder to another user
  int error = 0;                // for CannotMake
};

const EnterCase kEnterCases[] = {
    {"MakesTheFolderAndTheMissingOnesAbovePrivate", [](const fs::path&) {}},
    {"EntersAFolderOfTheUsersOwn",
     [](const fs::path& root) { fs::create_directories(root / "data/shizi"); }},
    {"FollowsALinkToAFolderOfTheUsersOwn",
     [](const fs::path& root) {
       fs::create_directories(root / "elsewhere");
       fs::create_directories(root / "data");
       fs::create_directory_symlink(root / "elsewhere", root / "data/shizi");
     }},
    {"ADanglingLinkIsRefused",
     [](const fs::path& root) {
       fs::create_directories(root / "data");
       fs::create_directory_symlink(root / "nowhere", root / "data/shizi");
     },
     Kind::DanglingLink},
    {"AFileInThePlaceOfTheFolderIsRefused",
     [](const fs::path& root) {
       fs::create_directories(root / "data");
       std::ofstream(root / "data/shizi") << "a file";
     },
     Kind::NotAFolder},
    {"ALinkToAFileIsRefused",
     [](const fs::path& root) {
       fs::create_directories(root / "data");
       std::ofstream(root / "file") << "a file";
       fs::create_symlink(root / "file", root / "data/shizi");
     },
     Kind::NotAFolder},
    {"AFileInThePlaceOfAFolderAboveIsRefused",
     [](const fs::path& root) { std::ofstream(root / "data") << "a file"; }, Kind::CannotMake,
     false, ENOTDIR},
    {"AGroupWritableFolderIsRefused",
     [](const fs::path& root) {
       fs::create_directories(root / "data/shizi");
       fs::permissions(root / "data/shizi", fs::perms(0770));
     },
     Kind::OthersCanWrite},
    {"AFolderAllMayWriteIsRefusedStickyOrNot",
     [](const fs::path& root) {
       fs::create_directories(root / "data/shizi");
       fs::permissions(root / "data/shizi", fs::perms(01777));
     },
     Kind::OthersCanWrite},
    {"ALinkIntoAGroupWritableClassFolderIsRefused",
     [](const fs::path& root) {
       fs::create_directories(root / "class");
       fs::permissions(root / "class", fs::perms(02770));
       fs::create_directories(root / "data");
       fs::create_directory_symlink(root / "class", root / "data/shizi");
     },
     Kind::OthersCanWrite},
    {"AFolderOfAnotherUserIsRefused",
     [](const fs::path& root) {
       fs::create_directories(root / "data/shizi");
       ASSERT_EQ(::chown((root / "data/shizi").c_str(), ::geteuid() + 1, ::getegid()), 0);
       fs::permissions(root / "data/shizi", fs::perms(0700));
     },
     Kind::NotOwned, true},
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class EnterUserFolderTest : public ::testing::TestWithParam<EnterCase> {
 protected:
  void SetUp() override {
    previousMask_ = ::umask(022);
    previousFolder_ = fs::current_path();
  }
  void TearDown() override {
    ::umask(previousMask_);
    fs::current_path(previousFolder_);
  }
  mode_t previousMask_ = 0;
  fs::path previousFolder_;
};

TEST_P(EnterUserFolderTest, EntersOrSaysWhy) {
  const EnterCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
  TemporaryFolder temporary;
  const fs::path root = temporary.path();
  c.prepare(root);
  const fs::path folder = root / "data/shizi";
  const std::optional<UserFolderTrouble> trouble = EnterUserFolder(folder);
  if (!c.trouble) {
    ASSERT_FALSE(trouble) << static_cast<int>(trouble->kind) << " " << trouble->error;
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
    return;
  }
  ASSERT_TRUE(trouble);
  EXPECT_EQ(trouble->kind, *c.trouble);
  EXPECT_EQ(trouble->folder, folder);
  if (c.error) {
    EXPECT_EQ(trouble->error, c.error);
  }
  EXPECT_EQ(fs::current_path(), previousFolder_) << "the current folder changed";
}

INSTANTIATE_TEST_SUITE_P(Folders, EnterUserFolderTest, ::testing::ValuesIn(kEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnterUserFolderTest, MadeFoldersArePrivateAndFoldersThereKeepTheirModes) {
  TemporaryFolder temporary;
  const fs::path root = temporary.path();
  fs::create_directories(root / "home");
  fs::permissions(root / "home", fs::perms(0755));
  ASSERT_FALSE(EnterUserFolder(root / "home/.local/share/shizi"));
  EXPECT_EQ(ModeOf(root / "home"), 0755u);
  EXPECT_EQ(ModeOf(root / "home/.local"), 0700u);
  EXPECT_EQ(ModeOf(root / "home/.local/share"), 0700u);
  EXPECT_EQ(ModeOf(root / "home/.local/share/shizi"), 0700u);
}

TEST_F(EnterUserFolderTest, AFolderAboveThatCannotBeWrittenSaysSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write in any folder";
  TemporaryFolder temporary;
  const fs::path root = temporary.path();
  fs::create_directories(root / "data");
  fs::permissions(root / "data", fs::perms(0555));
  const std::optional<UserFolderTrouble> trouble = EnterUserFolder(root / "data/shizi");
  fs::permissions(root / "data", fs::perms(0755));
  ASSERT_TRUE(trouble);
  EXPECT_EQ(trouble->kind, Kind::CannotMake);
  EXPECT_EQ(trouble->error, EACCES);
}

}  // namespace
}  // namespace shizi
