// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson voice file as the program reads it, and the bank heard through
// it: what is sound is used, what is not leaves the bank's own recording.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "readaloud/bank/lesson_voice_file.h"
#include "readaloud/bank/lesson_voiced_bank.h"
#include "temporary_folder.h"
#include "test_bank.h"

namespace shizi {
namespace {

using testing::Gbk;
using testing::RecordingBytes;
using testing::TemporaryFolder;

struct ParseCase {
  const char* name;
  std::string bytes;
  std::map<std::string, std::string> expected;  // UTF-8 character -> recording
};

TEST(LessonVoiceFile, ReadsWhatIsSoundAndSkipsTheRest) {
  const std::vector<ParseCase> cases = {
      {"one line with its reading", "长\tzhang3\tzhǎng\n", {{"长", "zhang3"}}},
      {"no reading, no last line end", "长\tzhang3", {{"长", "zhang3"}}},
      {"CR LF line ends", "长\tzhang3\r\n的\tdi4\r\n", {{"长", "zhang3"}, {"的", "di4"}}},
      {"byte order mark", "\xEF\xBB\xBF长\tzhang3\n", {{"长", "zhang3"}}},
      {"notes and blank lines", "# note\n\n长\tzhang3\n#的\tdi4\n", {{"长", "zhang3"}}},
      {"the later line wins", "长\tzhang3\n长\tchang2\n", {{"长", "chang2"}}},
      {"neutral tone", "么\tme5\n", {{"么", "me5"}}},
      {"two characters in the first field", "长长\tzhang3\n", {}},
      {"an ASCII letter", "a\tzhang3\n", {}},
      {"a character outside the code page", "😀\tzhang3\n", {}},
      {"not UTF-8", "\xB3\xA4\tzhang3\n", {}},
      {"no recording", "长\n长\t\n", {}},
      {"capital letters", "长\tZhang3\n", {}},
      {"tone digit 6", "长\tzhang6\n", {}},
      {"no tone digit", "长\tzhang\n", {}},
      {"tone mark instead of digit", "长\tzhǎng\n", {}},
      {"a path for a name", "长\t../x1\n", {}},
      {"a bad line among good ones",
       "长\tzhang3\n\xFF\xFE\tx\n的\tdi4\n",
       {{"长", "zhang3"}, {"的", "di4"}}},
      {"empty", "", {}},
      {"NUL bytes", std::string("长\tzhang3\0\n", 11), {}},
  };
  for (const ParseCase& c : cases) {
    LessonVoiceMap expected;
    for (const auto& [character, recording] : c.expected)
      expected[Gbk(character.c_str())] = recording;
    EXPECT_EQ(ParseLessonVoices(c.bytes), expected) << c.name;
  }
}

TEST(LessonVoiceFile, ReadsBackWhatIsWritten) {
  const std::string text =
      FormatLessonVoices({{"长", "zhang3", "zhǎng"}, {"的", "di4", "dì"}, {"了", "liao3", "liǎo"}});
  EXPECT_EQ(ParseLessonVoices(text),
            (LessonVoiceMap{{Gbk("长"), "zhang3"}, {Gbk("的"), "di4"}, {Gbk("了"), "liao3"}}));
}

class LessonVoicedBankTest : public ::testing::Test {
 protected:
  void WriteVoiceFile(const std::string& bytes) {
    std::ofstream(lesson.path() / kLessonVoiceFileName, std::ios::binary) << bytes;
  }
  std::string Heard(const char* character) {
    const auto lookup = LoadBankWithLessonVoices(bankPath.string(), lesson.path());
    const auto recording = lookup->RecordingFor(Gbk(character));
    return recording ? std::string(recording->view()) : "(nothing)";
  }

  TemporaryFolder program;
  TemporaryFolder lesson;
  std::filesystem::path bankPath = testing::WriteTestBank(program.path());
};

TEST_F(LessonVoicedBankTest, WithoutAVoiceFileTheBankReadsAsItKeys) {
  EXPECT_EQ(Heard("长"), RecordingBytes("chang2"));
  EXPECT_EQ(Heard("的"), RecordingBytes("de5"));
  EXPECT_EQ(Heard("一"), "(nothing)");
}

TEST_F(LessonVoicedBankTest, TheVoiceFileChoosesTheRecordingOfTheLessonsReading) {
  WriteVoiceFile("长\tzhang3\tzhǎng\n");
  EXPECT_EQ(Heard("长"), RecordingBytes("zhang3"));
  EXPECT_EQ(Heard("的"), RecordingBytes("de5"));
}

TEST_F(LessonVoicedBankTest, ACharacterOutsideTheBankIsReadByItsVoice) {
  WriteVoiceFile("一\tzhang3\n");
  EXPECT_EQ(Heard("一"), RecordingBytes("zhang3"));
}

// A damaged file never silences a character the bank can read.
TEST_F(LessonVoicedBankTest, ADamagedVoiceFileLeavesTheBanksRecording) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a recording the bank lacks", "长\tchang3\n"},
      {"garbage", "\x01\xFF\xFE\x80\t\t\n\n\xB3"},
      {"a bank key for a name", "长\t\xB3\xA4\n"},
      {"too large", std::string(kMaxLessonVoiceFileBytes, '#') + "\n长\tzhang3\n"},
  };
  for (const auto& [name, bytes] : cases) {
    WriteVoiceFile(bytes);
    EXPECT_EQ(Heard("长"), RecordingBytes("chang2")) << name;
  }
}

TEST_F(LessonVoicedBankTest, AFolderInTheFilesPlaceIsLeftAside) {
  std::filesystem::create_directory(lesson.path() / kLessonVoiceFileName);
  EXPECT_EQ(Heard("长"), RecordingBytes("chang2"));
}

TEST_F(LessonVoicedBankTest, WithoutABankNothingIsHeard) {
  WriteVoiceFile("长\tzhang3\n");
  std::filesystem::remove(bankPath);
  EXPECT_EQ(Heard("长"), "(nothing)");
}

}  // namespace
}  // namespace shizi
