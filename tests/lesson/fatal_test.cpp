// SPDX-License-Identifier: GPL-3.0-or-later
// Data that cannot be read stops the program with the fatal error box.
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "lesson/working_copy_error.h"
#include "tests/support/file_size_limit.h"

#include "app/startup_sequence.h"
#include "tests/lesson/lesson_fixture.h"

namespace shizi::testing {
namespace {

struct FatalCase {
  const char* name;
  std::function<void()> prepare;  // in the test's current folder
  std::function<void(LessonTest&)> act;
  int code;
  const char* message;
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class LessonFatalTest : public LessonTest, public ::testing::WithParamInterface<FatalCase> {};

std::vector<std::string> WithIntegerField(std::vector<std::string> fields, std::size_t i) {
  fields[i] += ":int";
  return fields;
}

Row WithNumber(Row row, std::size_t i) {
  row[i] = "7";
  return row;
}

void StartUp(LessonTest& t) { t.Start(); }

std::string FileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(LessonFatalTest, StopsWithTheFatalErrorBox) {
  const FatalCase& c = GetParam();
  c.prepare();
  try {
    c.act(*this);
    FAIL() << "no fatal error";
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.code, c.code);
    EXPECT_STREQ(stop.what(), c.message);
  }
}

const auto kPageFields = PageStoreFields();
const char* kNoStore = fatal_message::kNoCurrentStore;
const char* kNoField = fatal_message::kNoSuchField;
const char* kMismatch = fatal_message::kTypeMismatch;

INSTANTIATE_TEST_SUITE_P(
    Lesson, LessonFatalTest,
    ::testing::Values(FatalCase{"NoCharacterData", [] {}, StartUp, 0, kNoStore},
                      FatalCase{"NoFieldA1",
                                [] {
                                  MakeStoreFile("sz1.sys", {"x1", "b1"}, {{"山", "shān"}});
                                },
                                StartUp, 0, kNoField},
                      FatalCase{"A1NotAText",
                                [] {
                                  MakeStoreFile("sz1.sys", WithIntegerField(kPageFields, 0),
                                                {WithNumber(CharacterRow("山"), 0)});
                                },
                                StartUp, 5, kMismatch},
                      FatalCase{"WorkingCopyMissingWhilePageStoreIsCurrent",
                                [] { MakeStoreFile("sz1.sys", kPageFields, {CharacterRow("山")}); },
                                [](LessonTest& t) {
                                  StartUp(t);
                                  std::filesystem::remove("sz2.sys");
                                  t.ClickCharacter(1);
                                },
                                0, kNoField},
                      // The toolkit refuses a second window of a name that is open: the
                      // test's own main window.
                      FatalCase{"MainWindowCannotBeLoaded", [] {},
                                [](LessonTest&) { RunMainWindow({}); }, 0,
                                fatal_message::kMainWindowNotLoaded},
                      FatalCase{"DetailFieldNotAText",
                                [] {
                                  MakeStoreFile("sz1.sys", WithIntegerField(kPageFields, 2),
                                                {WithNumber(CharacterRow("山"), 2)});
                                },
                                [](LessonTest& t) {
                                  StartUp(t);
                                  t.ClickCharacter(1);
                                },
                                5, kMismatch}),
    [](const auto& info) { return std::string(info.param.name); });

// Readable character data whose working copy cannot be made stops the
// program at start, with a message that names the cause and the folder,
// and leaves the character data as it was and no part of a copy behind.
struct NoWorkingCopyCase {
  const char* name;
  std::function<void()> prepare;
  rlim_t diskBytes;  // how much a write may put in one file
  int error;         // the cause the message names
  bool needsNonRoot = false;
};

void PrintTo(const NoWorkingCopyCase& c, std::ostream* os) { *os << c.name; }

class NoWorkingCopyTest : public LessonTest,
                          public ::testing::WithParamInterface<NoWorkingCopyCase> {};

TEST_P(NoWorkingCopyTest, StopsAtStartNamingCauseAndFolder) {
  const NoWorkingCopyCase& c = GetParam();
  if (c.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  MakeStoreFile("sz1.sys", kPageFields, {CharacterRow("山")});
  const std::string data = FileBytes("sz1.sys");
  c.prepare();
  try {
    FileSizeLimit disk(c.diskBytes);
    Start();
    FAIL() << "started without a working copy";
  } catch (const FatalStop& stop) {
    const std::string folder = std::filesystem::current_path().string();
    EXPECT_EQ(stop.code, 0);
    EXPECT_EQ(stop.what(), WorkingCopyErrorMessage(folder, c.error));
    EXPECT_NE(std::string(stop.what()).find(folder), std::string::npos);
    EXPECT_NE(std::string(stop.what()).find("sz2.sys"), std::string::npos);
  }
  std::filesystem::permissions(".", std::filesystem::perms::owner_all);
  EXPECT_EQ(FileBytes("sz1.sys"), data);
  EXPECT_FALSE(std::filesystem::is_regular_file("sz2.sys"));
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  EXPECT_EQ(PageLabels(), (std::array<std::string, 5>{}));
}

INSTANTIATE_TEST_SUITE_P(
    Lesson, NoWorkingCopyTest,
    ::testing::Values(NoWorkingCopyCase{"FolderNamedLikeTheCopy",
                                        [] { std::filesystem::create_directory("sz2.sys"); },
                                        RLIM_INFINITY, EISDIR},
                      NoWorkingCopyCase{"DiskCannotTakeTheCopy", [] {}, 1000, EFBIG},
                      NoWorkingCopyCase{"ReadOnlyFolder",
                                        [] {
                                          std::filesystem::permissions(
                                              ".", std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_exec);
                                        },
                                        RLIM_INFINITY, EACCES, true}),
    [](const auto& info) { return std::string(info.param.name); });

// In a folder that several users share, a copy another user left is what
// refuses the write, and the message says whose it is.
struct InTheWayCase {
  const char* name;
  uid_t owner;  // of the sz2.sys there; kNoCopy for none
  int error;
  bool otherUsersCopy;
};

constexpr uid_t kNoCopy = static_cast<uid_t>(-1);
constexpr uid_t kAnotherUser = 65534;

void PrintTo(const InTheWayCase& c, std::ostream* os) { *os << c.name; }

class OtherUsersCopyTest : public LessonTest, public ::testing::WithParamInterface<InTheWayCase> {};

TEST_P(OtherUsersCopyTest, IsNamedOnlyWhenItIsWhatRefusedTheWrite) {
  const InTheWayCase& c = GetParam();
  if (c.owner != kNoCopy && c.owner != ::geteuid() && ::geteuid() != 0)
    GTEST_SKIP() << "making another user's file needs root";
  if (c.owner != kNoCopy) {
    MakeStoreFile("sz2.sys", kPageFields, {CharacterRow("山")});
    ASSERT_EQ(::chown("sz2.sys", c.owner, c.owner), 0);
  }
  const std::optional<std::string> owner = OtherUsersFileInTheWay("sz2.sys", c.error);
  EXPECT_EQ(owner.has_value(), c.otherUsersCopy);
  if (!owner) return;
  const passwd* account = ::getpwuid(c.owner);
  EXPECT_EQ(*owner, account ? account->pw_name : std::to_string(c.owner));
  const std::string message = OtherUsersWorkingCopyMessage("/shared", *owner);
  EXPECT_NE(message.find("“/shared”"), std::string::npos) << message;
  EXPECT_NE(message.find("属于另一个用户（" + *owner + "）"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Lesson, OtherUsersCopyTest,
    ::testing::Values(InTheWayCase{"AnotherUsersCopyRefused", kAnotherUser, EPERM, true},
                      InTheWayCase{"AnotherUsersCopyUnreadable", kAnotherUser, EACCES, true},
                      InTheWayCase{"AnotherUsersCopyOnAFullDisk", kAnotherUser, ENOSPC, false},
                      InTheWayCase{"OwnCopyRefused", ::geteuid(), EACCES, false},
                      InTheWayCase{"NoCopy", kNoCopy, EACCES, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shizi::testing
