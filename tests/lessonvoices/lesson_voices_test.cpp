// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a lesson's voice file: only the readings the bank does not key,
// whole or not at all, and a message that says what to do otherwise.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "readaloud/bank/lesson_voice_file.h"
#include "readaloud/bank/lesson_voices.h"
#include "temporary_folder.h"
#include "test_bank.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;
using testing::Gbk;
using testing::TemporaryFolder;

class LessonVoicesTest : public ::testing::Test {
 protected:
  fs::path VoiceFile() const { return lesson.path() / kLessonVoiceFileName; }
  std::string VoiceFileText() const {
    std::ifstream in(VoiceFile(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TemporaryFolder program;
  TemporaryFolder lesson;
  std::unique_ptr<SoundBank> bank = LoadSoundBank(testing::WriteTestBank(program.path()).string());
};

TEST_F(LessonVoicesTest, MapsTheLessonsReadingToTheBanksRecording) {
  EXPECT_EQ(WriteLessonVoices(lesson.path(), {{"长", "zhǎng"}, {"的", "de"}}, *bank), "");
  EXPECT_EQ(ParseLessonVoices(VoiceFileText()), (LessonVoiceMap{{Gbk("长"), "zhang3"}}));
  EXPECT_NE(VoiceFileText().find("长\tzhang3\tzhǎng\n"), std::string::npos) << VoiceFileText();
}

TEST_F(LessonVoicesTest, TheLastReadingOfARepeatedCharacterWins) {
  EXPECT_EQ(WriteLessonVoices(lesson.path(), {{"长", "zhǎng"}, {"长", "cháng"}}, *bank), "");
  EXPECT_FALSE(fs::exists(VoiceFile()));
  EXPECT_EQ(WriteLessonVoices(lesson.path(), {{"长", "cháng"}, {"长", "zhǎng"}}, *bank), "");
  EXPECT_EQ(ParseLessonVoices(VoiceFileText()), (LessonVoiceMap{{Gbk("长"), "zhang3"}}));
}

TEST_F(LessonVoicesTest, ALessonReadAsTheBankKeysLeavesNoFile) {
  std::ofstream(VoiceFile()) << "长\tzhang3\n";
  EXPECT_EQ(WriteLessonVoices(lesson.path(), {{"长", "cháng"}, {"的", "de"}}, *bank), "");
  EXPECT_FALSE(fs::exists(VoiceFile())) << "a stale voice file was left";
  EXPECT_EQ(WriteLessonVoices(lesson.path(), {}, *bank), "");
  EXPECT_FALSE(fs::exists(VoiceFile()));
}

struct RefusedCase {
  const char* name;
  LessonVoice voice;
  const char* saying;  // part of the message
};

// Each refusal says why and leaves the file written before untouched.
TEST_F(LessonVoicesTest, RefusesWhatCannotBeReadAndKeepsTheOldFile) {
  ASSERT_EQ(WriteLessonVoices(lesson.path(), {{"长", "zhǎng"}}, *bank), "");
  const std::string before = VoiceFileText();
  const RefusedCase cases[] = {
      {"no recording of the reading", {"长", "zhàng"}, "声音库里没有读音“zhàng”的录音"},
      // Letters that spell no syllable name no recording either.
      {"not a syllable", {"长", "zhangg"}, "声音库里没有读音“zhangg”的录音"},
      {"two tone marks", {"长", "zhǎngá"}, "“长”的读音“zhǎngá”不是一个带声调的拼音音节"},
      {"two syllables", {"长", "zhǎng dà"}, "不是一个带声调的拼音音节"},
      {"empty reading", {"长", ""}, "不是一个带声调的拼音音节"},
      {"two characters", {"长大", "zhǎng"}, "“长大”不是一个能读出来的汉字"},
      {"outside the code page", {"😀", "xiào"}, "不是一个能读出来的汉字"},
      {"a letter", {"a", "a1"}, "不是一个能读出来的汉字"},
  };
  for (const RefusedCase& c : cases) {
    const std::string message = WriteLessonVoices(lesson.path(), {{"的", "de"}, c.voice}, *bank);
    EXPECT_NE(message.find(c.saying), std::string::npos) << c.name << ": " << message;
    EXPECT_NE(message.find("请"), std::string::npos) << c.name << " does not say what to do";
    EXPECT_EQ(VoiceFileText(), before) << c.name;
  }
}

TEST_F(LessonVoicesTest, AFolderThatCannotBeWrittenIsNamed) {
  const std::string missing = WriteLessonVoices(lesson.path() / "gone", {{"长", "zhǎng"}}, *bank);
  EXPECT_NE(missing.find("这个文件夹不存在"), std::string::npos) << missing;

  if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  fs::permissions(lesson.path(), fs::perms::owner_write, fs::perm_options::remove);
  const std::string readOnly = WriteLessonVoices(lesson.path(), {{"长", "zhǎng"}}, *bank);
  fs::permissions(lesson.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_NE(readOnly.find("没有写入这个文件夹的权限"), std::string::npos) << readOnly;
  EXPECT_FALSE(fs::exists(VoiceFile()));
}

}  // namespace
}  // namespace shizi
