// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shizi-bank/bank_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/text/text_codec.h"
#include "readaloud/bank/sound_bank.h"
#include "temporary_folder.h"
#include "wav_bytes.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::FormatChunk;
using testing::RiffWave;
using testing::TemporaryFolder;

const std::vector<std::string> kDigitSyllables = {"ling2", "yi1",  "er4", "san1", "si4",
                                                  "wu3",   "liu4", "qi1", "ba1",  "jiu3"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A WAV image whose samples spell the syllable, so each file is told apart.
std::string WavFor(const std::string& syllable) {
  const std::string samples = syllable + (syllable.size() % 2 ? "!" : "");
  const Bytes wav =
      RiffWave({FormatChunk(1, 1, 22050, 16), {"data", Bytes(samples.begin(), samples.end())}});
  return std::string(wav.begin(), wav.end());
}

class BankBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "recordings");
    for (const std::string& s : kDigitSyllables) AddRecording(s);
    for (const std::string s : {"ma1", "de5", "lv4"}) AddRecording(s);
  }

  void AddRecording(const std::string& syllable) {
    WriteFile(dir_ / "recordings" / (syllable + ".wav"), WavFor(syllable));
  }
  fs::path Curriculum(const std::string& text) {
    WriteFile(dir_ / "characters.tsv", text);
    return dir_ / "characters.tsv";
  }
  int Build(const fs::path& tsv) {
    return RunBankBuild((dir_ / "OroSound.dat").string(), tsv.string(), SHIZI_DIGITS,
                        (dir_ / "recordings").string());
  }

  TemporaryFolder folder_;
  const fs::path dir_ = folder_.path();
};

// 妈 and 抹 share mā; 一 shares yī with the digit 1.
constexpr const char* kCurriculum =
    "妈\tmā\t妈妈\tmā ma\t\t\t\t\t\t\n"
    "的\tde\t我的\twǒ de\t\t\t\t\t\t\r\n"
    "\n"
    "绿\tlǜ\t绿色\tlǜ sè\t\t\t\t\t\t\n"
    "抹\tmā\t\t\t\t\t\t\t\t\n"
    "一\tyī\t\t\t\t\t\t\t\t\n";

TEST_F(BankBuild, EveryCharacterResolvesToItsRecording) {
  ASSERT_EQ(Build(Curriculum(kCurriculum)), 0);
  const auto bank = LoadSoundBank((dir_ / "OroSound.dat").string());
  ASSERT_TRUE(bank);
  ASSERT_FALSE(bank->damaged()) << bank->tables().damage->reason;

  std::map<std::string, std::string> expected = {{"\xC2\xE8", "ma1"},
                                                 {"\xB5\xC4", "de5"},
                                                 {"\xC2\xCC", "lv4"},
                                                 {"\xC4\xA8", "ma1"},
                                                 {"\xD2\xBB", "yi1"}};
  for (int d = 0; d < 10; ++d)
    expected[std::string(1, static_cast<char>('0' + d))] = kDigitSyllables[d];

  EXPECT_EQ(bank->tables().characters.size(), expected.size());
  for (const auto& [key, syllable] : expected) {
    SCOPED_TRACE(syllable);
    const auto recording = bank->RecordingFor(key);
    ASSERT_TRUE(recording.has_value());
    EXPECT_EQ(recording->view(), WavFor(syllable));
    ASSERT_NE(bank->FindCharacter(key), nullptr);
    EXPECT_EQ(bank->FindCharacter(key)->m_strName, syllable);
    EXPECT_FALSE(bank->FindCharacter(key)->m_hData.has_value());
  }
  EXPECT_EQ(bank->tables().recordings.size(), 13u);

  // Characters of one syllable stand under one shared entry.
  EXPECT_EQ(bank->FindCharacter("\xC2\xE8"), bank->FindCharacter("\xC4\xA8"));
  EXPECT_EQ(bank->FindCharacter("1"), bank->FindCharacter("\xD2\xBB"));
  EXPECT_EQ(bank->FindCharacter("\xC2\xE8")->m_strInfo, "m\xA8\xA1");
}

// A lesson file of other characters than the curriculum's is read from the
// same bank, so the recordings no curriculum character reads go in too.
TEST_F(BankBuild, RecordingsNoCharacterReadsAreInTheBankUnderTheirName) {
  AddRecording("zhuang4");
  AddRecording("nv3");
  ASSERT_EQ(Build(Curriculum("妈\tmā\n")), 0);
  const auto bank = LoadSoundBank((dir_ / "OroSound.dat").string());
  ASSERT_TRUE(bank);
  ASSERT_FALSE(bank->damaged()) << bank->tables().damage->reason;
  for (const std::string name : {"zhuang4", "nv3", "de5", "lv4"}) {
    SCOPED_TRACE(name);
    const CHtDict* entry = bank->FindRecording(name);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->m_hData.has_value());
    EXPECT_EQ(entry->m_hData->view().view(), WavFor(name));
    EXPECT_EQ(entry->m_strInfo, name);
  }
  EXPECT_EQ(bank->tables().recordings.size(), 15u) << "the folder's 15 recordings";
  EXPECT_EQ(bank->tables().characters.size(), 11u) << "the digits and 妈";
  EXPECT_EQ(bank->FindRecording("ma1")->m_strInfo, "m\xA8\xA1")
      << "a read recording keeps its pinyin";
}

// Every lexicon character is keyed under its first reading; a curriculum
// character under the curriculum's, which is the one its lesson shows.
TEST_F(BankBuild, LexiconCharactersAreKeyedUnderTheirFirstReading) {
  AddRecording("le5");
  AddRecording("chang2");
  AddRecording("zhang3");
  WriteFile(dir_ / "lexicon.tsv",
            "# character\trank\treadings\treviewed\n"
            "了\t1\tle,liǎo\tno\n"
            "长\t2\tcháng,zhǎng\tyes\r\n"
            "妈\t3\tmā\tno\n");
  ASSERT_EQ(
      RunBankBuild((dir_ / "OroSound.dat").string(), Curriculum("长\tzhǎng\n").string(),
                   SHIZI_DIGITS, (dir_ / "recordings").string(), (dir_ / "lexicon.tsv").string()),
      0);
  const auto bank = LoadSoundBank((dir_ / "OroSound.dat").string());
  ASSERT_FALSE(bank->damaged()) << bank->tables().damage->reason;
  const std::map<std::string, std::string> expected = {
      {"了", "le5"}, {"长", "zhang3"}, {"妈", "ma1"}};
  for (const auto& [character, syllable] : expected) {
    SCOPED_TRACE(character);
    const CHtDict* entry = bank->FindCharacter(Utf8ToGbk(character).value());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_strName, syllable);
  }
  EXPECT_EQ(bank->tables().characters.size(), 13u) << "the digits and three characters";
}

TEST_F(BankBuild, ALexiconLineWithoutAUsableReadingFails) {
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"了\t1\n", "lexicon.tsv:1: no readings column"},
      {"了\t1\tle,liǎo\n好\t2\thǎo\n", "hao3"},
      {"了\t1\t\tno\n", "lexicon.tsv:1:"},
  };
  for (const auto& [lexicon, message] : rows) {
    SCOPED_TRACE(lexicon);
    WriteFile(dir_ / "lexicon.tsv", lexicon);
    AddRecording("le5");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(
        RunBankBuild((dir_ / "OroSound.dat").string(), Curriculum("妈\tmā\n").string(),
                     SHIZI_DIGITS, (dir_ / "recordings").string(), (dir_ / "lexicon.tsv").string()),
        1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(message), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(dir_ / "OroSound.dat"));
  }
}

TEST_F(BankBuild, SameInputsGiveSameBytes) {
  const fs::path tsv = Curriculum(kCurriculum);
  ASSERT_EQ(Build(tsv), 0);
  const std::string first = ReadFile(dir_ / "OroSound.dat");
  ASSERT_EQ(Build(tsv), 0);
  EXPECT_EQ(ReadFile(dir_ / "OroSound.dat"), first);
}

TEST_F(BankBuild, LaterLineOfACharacterWins) {
  AddRecording("mo3");
  ASSERT_EQ(Build(Curriculum("抹\tmā\n抹\tmǒ\n")), 0);
  const auto bank = LoadSoundBank((dir_ / "OroSound.dat").string());
  EXPECT_EQ(bank->RecordingFor("\xC4\xA8")->view(), WavFor("mo3"));
}

TEST_F(BankBuild, BadInputFailsAndLeavesNoBank) {
  struct Row {
    const char* name;
    const char* curriculum;
    const char* message;
  };
  const std::vector<Row> rows = {
      {"missing recording", "妈\tmā\n马\tmǎ\n好\thǎo\n", "hao3 ma3"},
      {"two readings", "妈\tmā\n好\thǎo/hào\n", "characters.tsv:2:"},
      {"no pinyin column", "妈\n", "characters.tsv:1: no pinyin column"},
      {"two characters", "妈妈\tmā\n", "not one character"},
      {"no GBK form", "\xF0\x9F\x98\x80\tmā\n", "no GBK form"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Build(Curriculum(row.curriculum)), 1);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(row.message), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(dir_ / "OroSound.dat"));
  }
  EXPECT_EQ(Build(dir_ / "no-such.tsv"), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
      << "only the curriculum and the recordings folder";
}

TEST_F(BankBuild, FileThatIsNotWavIsRefused) {
  WriteFile(dir_ / "recordings" / "ma1.wav", "not a recording");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Build(Curriculum("妈\tmā\n")), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("ma1.wav is not a WAV file"),
            std::string::npos);
}

}  // namespace
}  // namespace shizi
