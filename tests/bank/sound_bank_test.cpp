// SPDX-License-Identifier: GPL-3.0-or-later
// The loaded bank as the read-aloud engine uses it: from a character unit to
// the recording's bytes, loading from disk, and where the bank is looked for.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bank_bytes.h"
#include "readaloud/bank/sound_bank.h"

namespace shizi {
namespace {

using testing::BankBytes;

// Characters: "a" → recording "ra", "b" → "missing", "n" null, "e" → "re"
// (no data), "h" → "rh" (half a byte: an empty block), "s" → "ra" again.
BankBytes LookupBank() {
  BankBytes b;
  b.Count(6)
      .Text("a")
      .NewClass()
      .Entry("ra", "", "")  // class 1, entry 2
      .Text("b")
      .ClassTag(1)
      .Entry("missing", "", "")  // 3
      .Text("n")
      .NullTag()
      .Text("e")
      .ClassTag(1)
      .Entry("re", "", "")  // 4
      .Text("h")
      .ClassTag(1)
      .Entry("rh", "", "")  // 5
      .Text("s")
      .BackRef(2);
  b.Count(3)
      .Text("ra")
      .ClassTag(1)
      .Entry("ra", "", "RIFFwave")  // 6
      .Text("re")
      .ClassTag(1)
      .Entry("re", "", "")  // 7
      .Text("rh")
      .ClassTag(1)
      .Fields("rh", "", 0.5);  // 8
  return b;
}

TEST(SoundBank, RecordingForFollowsBothTables) {
  SoundBank bank(ReadBankArchive(LookupBank().bytes));
  ASSERT_FALSE(bank.damaged());

  auto played = bank.RecordingFor("a");
  ASSERT_TRUE(played);
  EXPECT_EQ(played->view(), "RIFFwave");
  // Played straight from the entry's block, not from a copy.
  EXPECT_EQ(played->data, bank.FindRecording("ra")->m_hData->view().data);
  EXPECT_EQ(bank.RecordingFor("s"), played);

  auto empty = bank.RecordingFor("h");
  ASSERT_TRUE(empty) << "a block of m_dSize 0.5 is data all the same";
  EXPECT_TRUE(empty->empty());

  for (const char* silent : {"b", "n", "e", "z", "A", "ra", ""}) {
    EXPECT_FALSE(bank.RecordingFor(silent)) << silent;
  }
  EXPECT_EQ(bank.FindCharacter("n"), nullptr);
}

class SoundBankFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        std::filesystem::temp_directory_path() / ("shizi-bank-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const BankBytes& b) {
    std::string path = (dir_ / "OroSound.dat").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.bytes.data()), b.bytes.size());
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(SoundBankFile, LoadsFromDisk) {
  auto bank = LoadSoundBank(Write(LookupBank()));
  EXPECT_FALSE(bank->damaged());
  EXPECT_EQ(bank->RecordingFor("a")->view(), "RIFFwave");
}

TEST_F(SoundBankFile, NoRegularFileGivesEmptyTables) {
  // A FIFO without a writer would block a plain open for ever.
  const std::string fifo = (dir_ / "fifo.dat").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (std::string path : {(dir_ / "absent.dat").string(), dir_.string(), std::string(), fifo,
                           std::string("/dev/zero")}) {
    auto bank = LoadSoundBank(path);
    EXPECT_TRUE(bank->tables().characters.empty()) << path;
    EXPECT_TRUE(bank->tables().recordings.empty()) << path;
    EXPECT_FALSE(bank->RecordingFor("a")) << path;
  }
}

TEST_F(SoundBankFile, DamagedFileKeepsWhatWasWhole) {
  BankBytes b = LookupBank();
  b.bytes.resize(b.bytes.size() - 30);  // ends inside entry 7's fields
  auto bank = LoadSoundBank(Write(b));
  EXPECT_TRUE(bank->damaged());
  EXPECT_EQ(bank->RecordingFor("a")->view(), "RIFFwave");
  EXPECT_FALSE(bank->FindRecording("re"));
}

TEST(CHtDictClass, RecordMakesEmptyEntries) {
  EXPECT_STREQ(classCHtDict.className, "CHtDict");
  EXPECT_EQ(classCHtDict.schema, 0);
  std::unique_ptr<CHtDict> entry = classCHtDict.createObject();
  EXPECT_EQ(&entry->GetRuntimeClass(), &classCHtDict);
  EXPECT_TRUE(entry->m_strName.empty() && entry->m_strInfo.empty());
  EXPECT_EQ(entry->m_dSize, 0);
  EXPECT_FALSE(entry->m_hData);
}

TEST(SoundBankPath, IsBesideTheExecutable) {
  std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(SoundBankPath(), exe.substr(0, exe.rfind('/') + 1) + "OroSound.dat");
}

}  // namespace
}  // namespace shizi
