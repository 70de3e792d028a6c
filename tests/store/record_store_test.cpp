// SPDX-License-Identifier: GPL-3.0-or-later
// The record store's behaviour, one named row per rule, each through a real
// store in a temporary current folder.
#include <gtest/gtest.h>

#include <ostream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "platform/fatal/fatal.h"
#include "platform/store/record_store.h"
#include "store_test_folder.h"
#include "tests/support/file_size_limit.h"

namespace shizi::testing {
namespace {

namespace fs = std::filesystem;

std::string Text(RecordStore& store, std::string_view field) {
  return std::get<std::string>(store.ReadField(field));
}

std::string A1(RecordStore& store) { return Text(store, "a1"); }

void ExpectFatal(const std::function<void()>& action, const char* message) {
  ScopedThrowingFatalHandler handler;
  try {
    action();
    ADD_FAILURE() << "no fatal error, expected " << message;
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.code, 0);
    EXPECT_STREQ(stop.what(), message);
  }
}

std::vector<std::string> FieldNames(const std::string& fileName) {
  std::vector<std::string> names;
  if (auto contents = ReadStoreFile(fileName, kPassword)) {
    for (const FieldSpec& field : contents->fields) names.push_back(field.name);
  }
  return names;
}

std::vector<std::string> CharacterFieldNames(const std::string& suffix) {
  std::vector<std::string> names;
  for (const FieldSpec& field : CharacterRecords(0, suffix).fields) names.push_back(field.name);
  return names;
}

struct ContractCase {
  const char* name;
  std::function<void(RecordStore&)> run;
};

void PrintTo(const ContractCase& row, std::ostream* out) { *out << row.name; }

const ContractCase kCases[] = {
    {"OpenPutsCursorOnRecordOneAndMakesStoreCurrent",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       EXPECT_EQ(store.RecordCount(), 12);
       EXPECT_EQ(A1(store), RecordText(1, 'a'));
       EXPECT_EQ(Text(store, "j1"), RecordText(1, 'j'));
     }},
    {"SkipWalksToEndOfDataThenFailsAndStays",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       EXPECT_EQ(store.RecordNumber(), 1);
       for (int record = 2; record <= 12; ++record) {
         ASSERT_TRUE(store.SkipRecords());
         EXPECT_EQ(A1(store), RecordText(record, 'a'));
         EXPECT_EQ(store.RecordNumber(), record);
       }
       EXPECT_TRUE(store.SkipRecords());  // past the last record: end of data
       EXPECT_EQ(A1(store), "");
       EXPECT_EQ(store.RecordNumber(), 13);
       EXPECT_FALSE(store.SkipRecords());
       EXPECT_EQ(store.RecordNumber(), 13);
       EXPECT_EQ(Text(store, "j1"), "");
       EXPECT_TRUE(store.GoToRecord(1));
       EXPECT_EQ(A1(store), RecordText(1, 'a'));
     }},
    {"GoToRecordTakesRecordsOfTheStoreAndFailsElsewhere",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       EXPECT_TRUE(store.GoToRecord(12));
       for (std::int64_t n : {std::int64_t{0}, std::int64_t{13}, std::int64_t{-1},
                              std::numeric_limits<std::int64_t>::max()}) {
         EXPECT_FALSE(store.GoToRecord(n)) << n;
       }
       EXPECT_EQ(A1(store), RecordText(12, 'a'));
       EXPECT_EQ(store.RecordNumber(), 12);
     }},
    {"EmptyStoreIsAtEndOfDataAndAcceptsRecordOne",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("empty.sys", kPassword, Access::Shared));
       EXPECT_EQ(store.RecordCount(), 0);
       EXPECT_EQ(A1(store), "");
       EXPECT_TRUE(store.GoToRecord(1));
       EXPECT_FALSE(store.GoToRecord(2));
       EXPECT_FALSE(store.SkipRecords());
     }},
    {"IntegerFieldGivesNumbersAndZeroAtEndOfData",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("mixed.sys", kPassword, Access::Shared));
       EXPECT_EQ(store.ReadField("n"), FieldValue(std::int64_t{7}));
       EXPECT_EQ(store.ReadField("a1"), FieldValue(std::string("x")));
       ASSERT_TRUE(store.SkipRecords());
       EXPECT_EQ(store.ReadField("n"), FieldValue(std::int64_t{-2}));
       EXPECT_EQ(store.ReadField("a1"), FieldValue(std::string()));  // empty text
       ASSERT_TRUE(store.SkipRecords());
       EXPECT_EQ(store.ReadField("n"), FieldValue(std::int64_t{0}));
     }},
    {"FieldNamesIgnoreCase",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       EXPECT_EQ(Text(store, "A1"), RecordText(1, 'a'));
       EXPECT_EQ(Text(store, "J1"), RecordText(1, 'j'));
     }},
    {"OpeningAnOpenFileFailsAndKeepsItsCursorAndTheCurrentStore",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       for (int i = 0; i < 3; ++i) store.SkipRecords();
       ASSERT_TRUE(store.OpenStore("other.sys", kPassword, Access::Shared));
       const fs::path here = fs::current_path();
       for (const std::string& name :
            {std::string("sz1.sys"), std::string("./sz1.sys"), (here / "sz1.sys").string(),
             "../" + here.filename().string() + "/sz1.sys"}) {
         EXPECT_FALSE(store.OpenStore(name, kPassword, Access::Shared)) << name;
         EXPECT_FALSE(store.OpenStore(name, kPassword, Access::Exclusive)) << name;
       }
       EXPECT_EQ(store.RecordCount(), 3);  // other.sys is still current
       EXPECT_EQ(store.RecordNumber(), 1);
       ASSERT_TRUE(store.SelectStore("sz1"));
       EXPECT_EQ(A1(store), RecordText(4, 'a'));
       EXPECT_EQ(store.RecordNumber(), 4);
     }},
    {"FailedOpenSaysWhy",
     [](RecordStore& store) {
       EXPECT_FALSE(store.OpenStore("missing.sys", kPassword, Access::Shared));
       EXPECT_EQ(store.LastOpenError(), ENOENT);
       EXPECT_FALSE(store.OpenStore("sz1.sys", "wrong", Access::Shared));
       EXPECT_EQ(store.LastOpenError(), EBADMSG);
       { std::ofstream("plain.sys") << "no store"; }
       EXPECT_FALSE(store.OpenStore("plain.sys", kPassword, Access::Shared));
       EXPECT_EQ(store.LastOpenError(), EBADMSG);
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       EXPECT_EQ(store.LastOpenError(), 0);
       RecordStore other;
       EXPECT_FALSE(other.OpenStore("sz1.sys", kPassword, Access::Exclusive));
       EXPECT_EQ(other.LastOpenError(), EWOULDBLOCK);
       EXPECT_FALSE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       EXPECT_EQ(store.LastOpenError(), EWOULDBLOCK);
     }},
    {"FailedOpenChangesNothing",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       store.SkipRecords();
       EXPECT_FALSE(store.OpenStore("missing.sys", kPassword, Access::Shared));
       EXPECT_FALSE(store.OpenStore("other.sys", "000000", Access::Shared));
       EXPECT_FALSE(store.OpenStore("", kPassword, Access::Shared));
       EXPECT_FALSE(store.OpenStore(".", kPassword, Access::Shared));
       ASSERT_EQ(::mkfifo("pipe.sys", 0600), 0);
       EXPECT_FALSE(store.OpenStore("pipe.sys", kPassword, Access::Shared));  // and no hang
       EXPECT_FALSE(store.SelectStore("other"));
       EXPECT_EQ(store.RecordCount(), 12);
       EXPECT_EQ(A1(store), RecordText(2, 'a'));
     }},
    {"SelectStoreFindsStoreNameInAnyCaseAndEachStoreKeepsItsCursor",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       store.SkipRecords();
       store.SkipRecords();
       ASSERT_TRUE(store.OpenStore("other.sys", kPassword, Access::Shared));
       EXPECT_FALSE(store.SelectStore("other.sys"));  // a file name is no store name
       EXPECT_FALSE(store.SelectStore("nope"));
       EXPECT_EQ(store.RecordCount(), 3);
       EXPECT_EQ(A1(store), RecordText(1, 'a'));
       EXPECT_TRUE(store.SelectStore("SZ1"));
       EXPECT_EQ(store.RecordCount(), 12);
       EXPECT_EQ(A1(store), RecordText(3, 'a'));
     }},
    {"CloseStoreByNameOrCurrentAndNoneIsCurrentAfterClosingIt",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       ASSERT_TRUE(store.OpenStore("other.sys", kPassword, Access::Shared));
       EXPECT_TRUE(store.CloseStore("SZ1"));  // not current: other.sys stays current
       EXPECT_EQ(store.RecordCount(), 3);
       EXPECT_FALSE(store.SelectStore("sz1"));
       EXPECT_FALSE(store.CloseStore("nope"));
       EXPECT_TRUE(store.CloseStore());
       EXPECT_EQ(store.RecordCount(), 0);
       EXPECT_FALSE(store.CloseStore());
       EXPECT_FALSE(store.SelectStore("other"));
       EXPECT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));  // closed: opens again
     }},
    {"WithoutCurrentStoreOperationsDoNothing",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Exclusive));
       ASSERT_TRUE(store.CloseStore());
       EXPECT_EQ(store.RecordCount(), 0);
       EXPECT_EQ(store.RecordNumber(), 0);
       EXPECT_FALSE(store.GoToRecord(1));
       EXPECT_FALSE(store.SkipRecords());
       EXPECT_FALSE(store.CopyRecords("copy.sys"));
       EXPECT_FALSE(fs::exists("copy.sys"));
       EXPECT_FALSE(store.RenameField("a1", "a2"));
       EXPECT_FALSE(store.CloseStore());
       EXPECT_EQ(FieldNames("sz1.sys"), CharacterFieldNames("1"));
     }},
    {"ReadFieldStopsTheProgramWithoutStoreOrField",
     [](RecordStore& store) {
       ExpectFatal([&] { store.ReadField("a1"); }, fatal_message::kNoCurrentStore);
       ASSERT_TRUE(store.OpenStore("noa1.sys", kPassword, Access::Shared));
       ExpectFatal([&] { store.ReadField("a1"); }, fatal_message::kNoSuchField);
       EXPECT_EQ(Text(store, "word"), "w");
       ASSERT_TRUE(store.CloseStore());
       ExpectFatal([&] { store.ReadField("word"); }, fatal_message::kNoCurrentStore);
     }},
    {"RenameFieldOnlyInExclusiveStores",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       EXPECT_FALSE(store.RenameField("a1", "a2"));
       EXPECT_EQ(A1(store), RecordText(1, 'a'));
       ASSERT_TRUE(store.CloseStore());
       EXPECT_EQ(FieldNames("sz1.sys"), CharacterFieldNames("1"));
     }},
    {"RenameFieldReachesTheFileWhenTheStoreClosesAndKeepsTheCursor",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Exclusive));
       store.SkipRecords();
       ASSERT_TRUE(store.RenameField("A1", "a2"));
       RecordStore other;  // nobody else sees the file while it is open
       EXPECT_FALSE(other.OpenStore("sz1.sys", kPassword, Access::Shared));
       EXPECT_EQ(Text(store, "A2"), RecordText(2, 'a'));
       ExpectFatal([&] { store.ReadField("a1"); }, fatal_message::kNoSuchField);
       EXPECT_FALSE(store.RenameField("a1", "a3"));  // no longer a field
       ASSERT_TRUE(store.CloseStore());
       std::vector<std::string> expected = CharacterFieldNames("1");
       expected[0] = "a2";
       EXPECT_EQ(FieldNames("sz1.sys"), expected);
     }},
    {"RenameFieldKeepsNamesShortAndUniqueWithoutRegardToCase",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Exclusive));
       EXPECT_FALSE(store.RenameField("a1", std::string(17, 'x')));
       EXPECT_TRUE(store.RenameField("a1", std::string(16, 'x')));
       EXPECT_FALSE(store.RenameField("b1", ""));
       EXPECT_FALSE(store.RenameField("b1", "C1"));
       EXPECT_FALSE(store.RenameField("zz", "q"));
       EXPECT_TRUE(store.RenameField("c1", "C1"));  // its own name in another case
       EXPECT_TRUE(store.RenameField("b1", "b1"));
       ASSERT_TRUE(store.CloseStore());
       std::vector<std::string> expected = CharacterFieldNames("1");
       expected[0] = std::string(16, 'x');
       expected[2] = "C1";
       EXPECT_EQ(FieldNames("sz1.sys"), expected);
     }},
    {"CopyKeepsFieldsRecordsAndPasswordAndLeavesTheCursor",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("mixed.sys", kPassword, Access::Shared));
       store.SkipRecords();
       ASSERT_TRUE(store.CopyRecords("copy.sys"));
       EXPECT_EQ(store.ReadField("n"), FieldValue(std::int64_t{-2}));
       EXPECT_EQ(ReadStoreFile("copy.sys", kPassword), ReadStoreFile("mixed.sys", kPassword));
       EXPECT_FALSE(ReadStoreFile("copy.sys", "000000"));
       EXPECT_NE(ReadBytes("copy.sys"), ReadBytes("mixed.sys"));
     }},
    {"CopyReplacesAFileButNotOneOpenHere",
     [](RecordStore& store) {
       WriteBytes("old.sys", "not a store");
       ASSERT_TRUE(store.OpenStore("other.sys", kPassword, Access::Shared));
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       EXPECT_TRUE(store.CopyRecords("old.sys"));
       EXPECT_EQ(ReadStoreFile("old.sys", kPassword), ReadStoreFile("sz1.sys", kPassword));
       const std::string other = ReadBytes("other.sys");
       EXPECT_FALSE(store.CopyRecords("other.sys"));
       EXPECT_FALSE(store.CopyRecords("./sz1.sys"));
       EXPECT_FALSE(store.CopyRecords("no-folder/copy.sys"));
       EXPECT_EQ(ReadBytes("other.sys"), other);
       EXPECT_EQ(store.RecordCount(), 12);
     }},
    {"DeleteStoreFileRemovesFilesThatAreNotOpenHere",
     [](RecordStore& store) {
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       EXPECT_FALSE(store.DeleteStoreFile("sz1.sys"));
       EXPECT_TRUE(fs::exists("sz1.sys"));
       EXPECT_TRUE(store.DeleteStoreFile("./other.sys"));
       EXPECT_FALSE(fs::exists("other.sys"));
       EXPECT_FALSE(store.DeleteStoreFile("other.sys"));
       ASSERT_TRUE(store.CloseStore("sz1"));
       EXPECT_TRUE(store.DeleteStoreFile("sz1.sys"));
       EXPECT_FALSE(fs::exists("sz1.sys"));
     }},
    {"FailedWriteAtCloseClosesKeepsTheOldFileAndSaysWhy",
     [](RecordStore& store) {
       const std::string before = ReadBytes("sz1.sys");
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Exclusive));
       ASSERT_TRUE(store.RenameField("a1", "a2"));
       {
         FileSizeLimit tiny(100);
         EXPECT_FALSE(store.CloseStore());
       }
       EXPECT_EQ(store.LastWriteError(), EFBIG);
       EXPECT_FALSE(store.SelectStore("sz1"));
       EXPECT_EQ(ReadBytes("sz1.sys"), before);
       EXPECT_FALSE(store.CopyRecords("copy.sys"));  // no current store: says nothing new
       EXPECT_EQ(store.LastWriteError(), EFBIG);
     }},
    {"SymbolicLinkIsReplacedAndRemovedAsANameNeverFollowed",
     [](RecordStore& store) {
       // The link points at a file the test owns; nothing may change it.
       const std::string victim = ReadBytes("other.sys");
       fs::create_symlink("other.sys", "sz2.sys");
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       EXPECT_FALSE(store.OpenStore("sz2.sys", kPassword, Access::Exclusive));
       ASSERT_TRUE(store.CopyRecords("sz2.sys"));
       EXPECT_FALSE(fs::is_symlink("sz2.sys"));
       EXPECT_EQ(ReadStoreFile("sz2.sys", kPassword), CharacterRecords(12));
       EXPECT_EQ(ReadBytes("other.sys"), victim);

       fs::remove("sz2.sys");
       fs::create_symlink("other.sys", "sz2.sys");
       EXPECT_TRUE(store.DeleteStoreFile("sz2.sys"));
       EXPECT_FALSE(fs::is_symlink("sz2.sys"));
       EXPECT_EQ(ReadBytes("other.sys"), victim);
       // Reading through a link is harmless and stays possible.
       fs::create_symlink("other.sys", "link.sys");
       EXPECT_TRUE(store.OpenStore("link.sys", kPassword, Access::Shared));
       EXPECT_EQ(store.RecordCount(), 3);
     }},
    {"WriteRemovesLeftoverTemporariesOfItsOwnTargetOnly",
     [](RecordStore& store) {
       const std::vector<std::string> removed = {
           "sz2.sys.tmp-a1B2c3",  // the writer's own pattern
           "sz2.sys.tmp-000000",  // digits only
           "sz2.sys.tmp-ZZZZZZ",  // letters only
       };
       const std::vector<std::string> live = {
           "sz2.sys.tmp-Live01",  // a live writer's: locked
       };
       std::vector<std::string> kept = {
           "sz2.sys.tmp-a1B2c",             // one character short
           "sz2.sys.tmp-a1B2c3d",           // one too many
           "sz2.sys.tmp-0123456789abcdef",  // sixteen
           "sz2.sys.tmp-a1B2-3",            // not a letter or digit
           "sz2.sys.tmp-a1B2\xC3\xA9",      // nor a letter beyond ASCII
           "sz2.sys.tmp_a1B2c3",            // not the mark
           "other.sys.tmp-a1B2c3",          // another target's
       };
       for (const std::string& name : removed) WriteBytes(name, "partial");
       for (const std::string& name : kept) WriteBytes(name, "partial");
       std::vector<int> locks;
       for (const std::string& name : live) {
         WriteBytes(name, "partial");
         locks.push_back(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
         ASSERT_GE(locks.back(), 0);
         ASSERT_EQ(::flock(locks.back(), LOCK_EX), 0);
         kept.push_back(name);
       }
       // Names of the pattern that are no writer's file: a folder, and a
       // link, which is neither followed nor removed.
       fs::create_directory("sz2.sys.tmp-Folder");
       fs::create_symlink("other.sys", "sz2.sys.tmp-Link01");
       kept.push_back("sz2.sys.tmp-Folder");
       kept.push_back("sz2.sys.tmp-Link01");
       const std::string linked = ReadBytes("other.sys");
       fs::create_directory("sub");
       WriteBytes("sub/sz2.sys.tmp-a1B2c3", "partial");  // another folder's
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       ASSERT_TRUE(store.CopyRecords("sz2.sys"));
       for (int fd : locks) ::close(fd);
       for (const std::string& name : removed) EXPECT_FALSE(fs::exists(name)) << name;
       EXPECT_TRUE(fs::exists("sub/sz2.sys.tmp-a1B2c3"));
       EXPECT_EQ(ReadBytes("other.sys"), linked);
       for (const std::string& name : kept) {
         EXPECT_TRUE(fs::symlink_status(name).type() != fs::file_type::not_found) << name;
         fs::remove(name);
       }
     }},
    {"ReplacedFileGetsTheModeThatCreatingItWouldGive",
     [](RecordStore& store) {
       const mode_t before = ::umask(027);
       ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
       const bool copied = store.CopyRecords("copy.sys");
       ::umask(before);
       ASSERT_TRUE(copied);
       EXPECT_EQ(fs::status("copy.sys").permissions(),
                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
     }},
    {"WorkingCopyGetsRenamedFieldsAndReplacesALeftover",
     [](RecordStore& store) {
       for (int start = 0; start < 2; ++start) {  // the second start finds a leftover
         ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
         ASSERT_TRUE(store.CopyRecords("sz2.sys"));
         ASSERT_TRUE(store.CloseStore());
         ASSERT_TRUE(store.OpenStore("sz2.sys", kPassword, Access::Exclusive));
         for (char letter = 'a'; letter <= 'j'; ++letter) {
           ASSERT_TRUE(
               store.RenameField(std::string(1, letter) + "1", std::string(1, letter) + "2"));
         }
         ASSERT_TRUE(store.CloseStore());
         EXPECT_EQ(ReadStoreFile("sz2.sys", kPassword), CharacterRecords(12, "2"));
       }
     }},
};

class RecordStoreContract : public StoreTestFolder,
                            public ::testing::WithParamInterface<ContractCase> {
 protected:
  void SetUp() override {
    StoreTestFolder::SetUp();
    MakeStore("sz1.sys", CharacterRecords(12));
    MakeStore("other.sys", CharacterRecords(3));
    MakeStore("empty.sys", CharacterRecords(0));
    MakeStore("mixed.sys",
              {{{"a1", FieldType::Text}, {"n", FieldType::Integer}},
               {{std::string("x"), std::int64_t{7}}, {std::string(), std::int64_t{-2}}}});
    MakeStore("noa1.sys", {{{"word", FieldType::Text}}, {{std::string("w")}}});
  }
};

TEST_P(RecordStoreContract, Holds) {
  RecordStore store;
  GetParam().run(store);
  EXPECT_TRUE(Temporaries().empty());
}

INSTANTIATE_TEST_SUITE_P(Rules, RecordStoreContract, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shizi::testing
