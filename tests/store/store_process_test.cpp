// SPDX-License-Identifier: GPL-3.0-or-later
// Stores shared between processes: advisory locks keep exclusive openers
// alone, and a writer killed at any moment leaves a whole file behind.
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "child_process.h"
#include "platform/store/record_store.h"
#include "store_test_folder.h"

namespace shizi::testing {
namespace {

struct LockCase {
  const char* name;
  Access held;    // by the other process
  Access wanted;  // by this one
  bool admitted;
};

void PrintTo(const LockCase& row, std::ostream* out) { *out << row.name; }

const LockCase kLockCases[] = {
    {"ExclusiveKeepsOutShared", Access::Exclusive, Access::Shared, false},
    {"ExclusiveKeepsOutExclusive", Access::Exclusive, Access::Exclusive, false},
    {"SharedKeepsOutExclusive", Access::Shared, Access::Exclusive, false},
    {"SharedAdmitsShared", Access::Shared, Access::Shared, true},
};

class StoreLocks : public StoreTestFolder, public ::testing::WithParamInterface<LockCase> {};

TEST_P(StoreLocks, BetweenProcesses) {
  MakeStore("sz2.sys", CharacterRecords(5));
  ChildProcess other([&](const ChildProcess::Side& side) {
    RecordStore store;
    if (!store.OpenStore("sz2.sys", kPassword, GetParam().held)) return false;
    side.Ready();
    side.WaitForFinish();
    return true;
  });
  ASSERT_TRUE(other.WaitReady());

  RecordStore store;
  EXPECT_EQ(store.OpenStore("sz2.sys", kPassword, GetParam().wanted), GetParam().admitted);
  EXPECT_EQ(store.RecordCount(), GetParam().admitted ? 5 : 0);
  store.CloseStore();
  ASSERT_EQ(other.Finish(), 0);
  EXPECT_TRUE(store.OpenStore("sz2.sys", kPassword, Access::Exclusive));
}

INSTANTIATE_TEST_SUITE_P(Access, StoreLocks, ::testing::ValuesIn(kLockCases),
                         [](const auto& info) { return std::string(info.param.name); });

using StoreBetweenProcesses = StoreTestFolder;

// Renaming a field replaces the file by a new one; the lock must move with
// the name, or a second process could open the new file.
TEST_F(StoreBetweenProcesses, FileStaysLockedAcrossItsRewrites) {
  MakeStore("sz2.sys", CharacterRecords(5));
  ChildProcess writer([](const ChildProcess::Side& side) {
    RecordStore store;
    if (!store.OpenStore("sz2.sys", kPassword, Access::Exclusive) ||
        !store.RenameField("a1", "a2")) {
      return false;
    }
    side.Ready();
    side.WaitForFinish();
    return true;
  });
  ASSERT_TRUE(writer.WaitReady());
  RecordStore store;
  EXPECT_FALSE(store.OpenStore("sz2.sys", kPassword, Access::Shared));
  EXPECT_FALSE(ReadStoreFile("sz2.sys", kPassword));
  ASSERT_EQ(writer.Finish(), 0);
  ASSERT_TRUE(store.OpenStore("sz2.sys", kPassword, Access::Shared));
  EXPECT_EQ(std::get<std::string>(store.ReadField("a2")), RecordText(1, 'a'));
}

TEST_F(StoreBetweenProcesses, CopyLeavesAFileOpenElsewhereAlone) {
  MakeStore("sz1.sys", CharacterRecords(5));
  MakeStore("sz2.sys", CharacterRecords(2));
  const std::string before = ReadBytes("sz2.sys");
  ChildProcess reader([](const ChildProcess::Side& side) {
    RecordStore store;
    if (!store.OpenStore("sz2.sys", kPassword, Access::Shared)) return false;
    side.Ready();
    side.WaitForFinish();
    return true;
  });
  ASSERT_TRUE(reader.WaitReady());
  RecordStore store;
  ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
  EXPECT_FALSE(store.CopyRecords("sz2.sys"));
  EXPECT_EQ(ReadBytes("sz2.sys"), before);
  EXPECT_TRUE(Temporaries().empty());
  ASSERT_EQ(reader.Finish(), 0);
  EXPECT_TRUE(store.CopyRecords("sz2.sys"));
  EXPECT_EQ(ReadStoreFile("sz2.sys", kPassword), ReadStoreFile("sz1.sys", kPassword));
}

// A library may fork a helper from any thread while a store is open; the
// child shares the store's open file until it execs. A store closed
// meanwhile must be free at once, or the next open of a copy just written
// would find it "in use".
TEST_F(StoreBetweenProcesses, ClosedStoreIsFreeWhileAForkedChildStillHoldsItsFile) {
  MakeStore("sz1.sys", CharacterRecords(5));
  RecordStore store;
  ASSERT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
  ASSERT_TRUE(store.CopyRecords("sz2.sys"));
  store.CloseStore();
  ASSERT_TRUE(store.OpenStore("sz2.sys", kPassword, Access::Exclusive));
  ChildProcess forked([](const ChildProcess::Side& side) {
    side.Ready();
    side.WaitForFinish();
    return true;
  });
  ASSERT_TRUE(forked.WaitReady());
  EXPECT_TRUE(store.CloseStore());
  RecordStore other;
  EXPECT_TRUE(other.OpenStore("sz2.sys", kPassword, Access::Exclusive));
  other.CloseStore();
  // Nor does the replacement of a copy find it held.
  EXPECT_TRUE(store.OpenStore("sz1.sys", kPassword, Access::Shared));
  EXPECT_TRUE(store.CopyRecords("sz2.sys"));
  ASSERT_EQ(forked.Finish(), 0);
}

// A writer that rewrites its own file and copies it, over and over, is
// killed at random moments; each time both files must open whole, with
// either the old or the new field name.
TEST_F(StoreBetweenProcesses, WriterKilledMidWriteLeavesOldOrNewFileWhole) {
  const StoreContents original = CharacterRecords(40);
  MakeStore("sz2.sys", original);
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> killAfterMicroseconds(0, 15000);

  for (int round = 0; round < 12; ++round) {
    ChildProcess writer([](const ChildProcess::Side& side) {
      RecordStore store;
      if (!store.OpenStore("sz2.sys", kPassword, Access::Exclusive)) return false;
      side.Ready();
      for (bool named = true;; named = !named) {
        store.RenameField(named ? "a1" : "z1", named ? "z1" : "a1");
        store.CopyRecords("copy.sys");
      }
    });
    ASSERT_TRUE(writer.WaitReady()) << "round " << round;
    // The moment of the kill is what the test varies: no pause of the store.
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
    writer.Kill();

    for (const char* fileName : {"sz2.sys", "copy.sys"}) {
      if (!std::filesystem::exists(fileName)) continue;  // killed before the first copy
      std::optional<StoreContents> found = ReadStoreFile(fileName, kPassword);
      ASSERT_TRUE(found) << fileName << " torn in round " << round;
      EXPECT_EQ(found->rows, original.rows) << fileName;
      const std::string first = found->fields.front().name;
      EXPECT_TRUE(first == "a1" || first == "z1") << first;
    }
  }
}

}  // namespace
}  // namespace shizi::testing
