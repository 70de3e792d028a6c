// SPDX-License-Identifier: GPL-3.0-or-later
// The loaded bank as the read-aloud engine uses it: from a character unit to
// the recording's bytes, loading from disk, and where the bank is looked for.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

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

// The file whose mapping holds `address`, from /proc/self/maps; empty when
// no file's does.
std::string MappedFileAt(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode, path;
    fields >> range >> perms >> offset >> device >> inode >> path;
    const std::uintptr_t start = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
    const std::uintptr_t end = std::stoull(range.substr(range.find('-') + 1), nullptr, 16);
    if (start <= at && at < end) return path;
  }
  return {};
}

TEST_F(SoundBankFile, RecordingsAreReadWhereTheyLieInTheFile) {
  const std::string path = Write(LookupBank());
  auto bank = LoadSoundBank(path);
  const std::optional<ByteBlock> recording = bank->RecordingFor("a");
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->view(), "RIFFwave");
  // Not a copy in the program's own memory, which would grow with the bank.
  EXPECT_EQ(MappedFileAt(recording->data), std::filesystem::canonical(path).string());
}

TEST_F(SoundBankFile, ARecordingKeepsItsBytesWhenTheBankGoes) {
  auto bank = LoadSoundBank(Write(LookupBank()));
  const ByteBlock recording = bank->RecordingFor("a").value();
  bank.reset();  // as when the engine goes while a voice still plays
  EXPECT_EQ(recording.view(), "RIFFwave");
}

TEST_F(SoundBankFile, ReplacingTheFileLeavesTheLoadedBankAsItWas) {
  const std::string path = Write(LookupBank());
  auto bank = LoadSoundBank(path);
  BankBytes other;
  other.Count(1).Text("a").NewClass().Entry("ra", "", "");
  other.Count(1).Text("ra").ClassTag(1).Entry("ra", "", "RIFFnew!");
  const std::string next = (dir_ / "OroSound.new").string();
  std::ofstream(next, std::ios::binary)
      .write(reinterpret_cast<const char*>(other.bytes.data()), other.bytes.size());
  // An update puts the new file in place by a rename.
  std::filesystem::rename(next, path);
  EXPECT_EQ(bank->RecordingFor("a")->view(), "RIFFwave");
  EXPECT_EQ(LoadSoundBank(path)->RecordingFor("a")->view(), "RIFFnew!");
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
