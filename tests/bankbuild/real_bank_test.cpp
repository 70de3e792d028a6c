// SPDX-License-Identifier: GPL-3.0-or-later
// The bank the build makes from the committed curriculum and recordings:
// every character of the curriculum must be spoken.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/text_codec.h"
#include "readaloud/bank/sound_bank.h"
#include "tools/curriculum/curriculum_file.h"

namespace shizi {
namespace {

TEST(RealBank, EveryCurriculumCharacterHasARecording) {
  const auto bank = LoadSoundBank(SHIZI_REAL_BANK);
  ASSERT_TRUE(bank);
  ASSERT_FALSE(bank->tables().characters.empty()) << SHIZI_REAL_BANK << " is missing or empty";
  ASSERT_FALSE(bank->damaged()) << bank->tables().damage->reason;

  const auto lines = ReadCurriculumFile(SHIZI_CURRICULUM);
  ASSERT_TRUE(lines) << SHIZI_CURRICULUM;
  int characters = 0;
  for (const CurriculumLine& line : *lines) {
    const std::string& character = line.fields[0];
    const auto key = Utf8ToGbk(character);
    ASSERT_TRUE(key.has_value()) << character;
    const auto recording = bank->RecordingFor(*key);
    EXPECT_TRUE(recording.has_value() && recording->view().substr(0, 4) == "RIFF") << character;
    ++characters;
  }
  for (char digit = '0'; digit <= '9'; ++digit)
    EXPECT_TRUE(bank->RecordingFor(std::string(1, digit))) << digit;
  EXPECT_EQ(characters, 400) << "the program teaches 400 characters";
}

}  // namespace
}  // namespace shizi
