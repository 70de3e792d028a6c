// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped character data in the user's own folder: put there once,
// brought up to date while it is the program's own copy, never a file of
// the user's, and never half-written.
#include "platform/userfolder/shipped_data.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "temporary_folder.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::TemporaryFolder;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Sum(const std::string& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  char hex[2 * sizeof digest + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

std::string ListOf(const std::vector<std::string>& versions) {
  std::string list;
  for (const std::string& version : versions) list += Sum(version) + "\n";
  return list;
}

// Names in the folder other than the data file and its list.
std::vector<std::string> Others() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator("."))
    if (entry.path().filename() != "sz1.sys" && entry.path().filename() != kShippedListFile)
      names.push_back(entry.path().filename().string());
  return names;
}

class ShippedDataTest : public ::testing::Test {
 protected:
  // The package's data, shipped at `version`.
  void Ship(const std::string& version) { Write(shipped_, version); }
  void Update() { ASSERT_EQ(UpdateShippedData(shipped_), 0); }

  TemporaryFolder package_;
  const fs::path shipped_ = package_.path() / "sz1.sys";
  TemporaryFolder user_{TemporaryFolder::Enter::Yes};
};

// One user's folder over the versions of the program, step by step.
TEST_F(ShippedDataTest, TheProgramsOwnCopyFollowsTheShippedDataAndTheUsersOwnStays) {
  struct Step {
    const char* what;
    const char* shipped;
    std::function<void()> userDoes;
    const char* expected;
    std::vector<std::string> listed;  // the versions the list names, in order
  };
  const Step steps[] = {
      {"first start", "v1", [] {}, "v1", {"v1"}},
      {"a new version", "v2", [] {}, "v2", {"v1", "v2"}},
      {"the same version again", "v2", [] {}, "v2", {"v1", "v2"}},
      {"a lesson of the user's own", "v3", [] { Write("sz1.sys", "mine"); }, "mine", {"v1", "v2"}},
      {"the file deleted", "v3", [] { fs::remove("sz1.sys"); }, "v3", {"v1", "v2", "v3"}},
      {"deleted again: one line per checksum",
       "v3",
       [] { fs::remove("sz1.sys"); },
       "v3",
       {"v1", "v2", "v3"}},
      {"an older shipped copy",
       "v4",
       [] { Write("sz1.sys", "v1"); },
       "v4",
       {"v1", "v2", "v3", "v4"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Ship(step.shipped);
    step.userDoes();
    Update();
    EXPECT_EQ(Read("sz1.sys"), step.expected);
    EXPECT_EQ(Read(kShippedListFile), ListOf(step.listed));
    EXPECT_TRUE(Others().empty()) << Others().front();
  }
}

struct Case {
  const char* name;
  std::function<void()> prepare;  // in the user's folder; v2 is shipped
  std::string expected;           // sz1.sys afterwards; empty: missing
  std::string expectedList;       // the list afterwards; empty: missing
};

const std::string kShipped = "v2";

const Case kCases[] = {
    {"AFileFromBeforeAnyListIsTheUsers", [] { Write("sz1.sys", "theirs"); }, "theirs", ""},
    {"ALinkIsTheUsersAndNeverFollowed",
     [] {
       Write("v1-copy", "v1");
       fs::create_symlink("v1-copy", "sz1.sys");
       Write(kShippedListFile, ListOf({"v1"}));
     },
     "v1", ListOf({"v1"})},
    {"AFolderNamedLikeTheDataIsLeftAlone",
     [] {
       fs::create_directory("sz1.sys");
       Write(kShippedListFile, ListOf({"v1"}));
     },
     "", ListOf({"v1"})},
    {"AListWrittenTwiceOrDamagedIsWrittenOnceCleanly",
     [] {
       Write("sz1.sys", "v1");
       Write(kShippedListFile, ListOf({"v1", "v1"}) + "not a checksum\n" + ListOf({"v0", "v1"}));
     },
     kShipped, ListOf({"v1", "v0", "v2"})},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ShippedDataCase : public ShippedDataTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ShippedDataCase, LeavesWhatIsNotOursAndRewritesWhatIs) {
  Ship(kShipped);
  GetParam().prepare();
  Update();
  if (GetParam().expected.empty()) {
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status("sz1.sys")));
  } else {
    EXPECT_EQ(Read("sz1.sys"), GetParam().expected);
  }
  if (GetParam().expectedList.empty()) {
    EXPECT_FALSE(fs::exists(kShippedListFile));
  } else {
    EXPECT_EQ(Read(kShippedListFile), GetParam().expectedList);
  }
  EXPECT_EQ(Read("v1-copy"), fs::exists("v1-copy") ? "v1" : "");
}

INSTANTIATE_TEST_SUITE_P(Folders, ShippedDataCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShippedDataTest, NothingShippedIsNoFailureAndWritesNothing) {
  EXPECT_EQ(UpdateShippedData(package_.path() / "missing"), 0);
  fs::create_directory(package_.path() / "folder");
  EXPECT_EQ(UpdateShippedData(package_.path() / "folder"), 0);
  EXPECT_TRUE(fs::is_empty("."));
}

TEST_F(ShippedDataTest, AFullDiskLeavesNothingBehindAndTheNextStartFinishes) {
  const std::string big(64 * 1024, 'x');
  Ship(big);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    int error = 0;
    {
      FileSizeLimit full(1024);  // the list fits, the data does not
      error = UpdateShippedData(shipped_);
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_FALSE(fs::exists("sz1.sys"));
    EXPECT_EQ(Read(kShippedListFile), ListOf({big}));
    EXPECT_TRUE(Others().empty()) << Others().front();
  }
  Update();
  EXPECT_EQ(Read("sz1.sys"), big);
  EXPECT_EQ(Read(kShippedListFile), ListOf({big}));
}

TEST_F(ShippedDataTest, TheCopyGetsTheModeThatCreatingItWouldGive) {
  Ship("v1");
  const mode_t before = ::umask(027);
  const int error = UpdateShippedData(shipped_);
  ::umask(before);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(fs::status("sz1.sys").permissions(), fs::perms(0640));
}

}  // namespace
}  // namespace shizi
