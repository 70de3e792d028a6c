// SPDX-License-Identifier: GPL-3.0-or-later
// The bank the build makes from the committed curriculum and recordings:
// every character of the curriculum must be spoken.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/text/text_codec.h"
#include "readaloud/bank/sound_bank.h"
#include "recording_sources.h"
#include "tools/curriculum/curriculum_file.h"
#include "tools/curriculum/pinyin_syllable.h"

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

// The child hears the speaker of the collection for every character: the
// bank's recording of each is the file the generator made from the
// collection (by its SHA-256 in recorded.tsv), except for the syllables
// listed as kept from the synthesiser.
TEST(RealBank, EveryCurriculumCharacterPlaysTheSpeakersRecording) {
  const auto bank = LoadSoundBank(SHIZI_REAL_BANK);
  ASSERT_TRUE(bank);
  const auto recorded = testing::RecordedHashes(SHIZI_RECORDINGS);
  const auto kept = testing::KeptSynthesised(SHIZI_RECORDINGS);
  ASSERT_FALSE(recorded.empty()) << SHIZI_RECORDINGS << "/recorded.tsv";

  const auto lines = ReadCurriculumFile(SHIZI_CURRICULUM);
  ASSERT_TRUE(lines) << SHIZI_CURRICULUM;
  for (const CurriculumLine& line : *lines) {
    const std::string& character = line.fields[0];
    SCOPED_TRACE(character + " " + line.fields[1]);
    const auto syllable = NumberedSyllable(line.fields[1]);
    ASSERT_TRUE(syllable.has_value());
    const auto recording = bank->RecordingFor(Utf8ToGbk(character).value_or(""));
    ASSERT_TRUE(recording.has_value());
    if (kept.count(*syllable)) continue;
    const auto made = recorded.find(*syllable);
    ASSERT_NE(made, recorded.end()) << *syllable << " is neither recorded nor listed as kept";
    EXPECT_EQ(testing::Sha256Hex(recording->view()), made->second) << *syllable;
  }
}

// Every character of the lexicon is read aloud in the reading a child meets
// first, unless the curriculum teaches it in another: the bank's recording
// of it is the recording of that syllable.
TEST(RealBank, EveryLexiconCharacterPlaysItsFirstReading) {
  const auto bank = LoadSoundBank(SHIZI_REAL_BANK);
  ASSERT_TRUE(bank);
  std::map<std::string, std::string> taught;  // character -> numbered syllable
  const auto curriculum = ReadCurriculumFile(SHIZI_CURRICULUM);
  ASSERT_TRUE(curriculum) << SHIZI_CURRICULUM;
  for (const CurriculumLine& line : *curriculum)
    taught[line.fields[0]] = NumberedSyllable(line.fields[1]).value_or("?");

  const auto lexicon = ReadCurriculumFile(SHIZI_LEXICON);
  ASSERT_TRUE(lexicon) << SHIZI_LEXICON;
  int characters = 0;
  for (const CurriculumLine& line : *lexicon) {
    const std::string& character = line.fields[0];
    if (character.starts_with('#')) continue;
    ASSERT_GE(line.fields.size(), 3u) << SHIZI_LEXICON << ":" << line.number;
    SCOPED_TRACE(character + " " + line.fields[2]);
    const std::string first = line.fields[2].substr(0, line.fields[2].find(','));
    const auto syllable =
        taught.count(character) ? std::optional(taught[character]) : NumberedSyllable(first);
    ASSERT_TRUE(syllable.has_value());
    const auto recording = bank->RecordingFor(Utf8ToGbk(character).value_or(""));
    ASSERT_TRUE(recording.has_value());
    const auto expected = bank->RecordingNamed(*syllable);
    ASSERT_TRUE(expected.has_value()) << "no recording " << *syllable;
    EXPECT_EQ(recording->view().data(), expected->view().data()) << *syllable;
    ++characters;
  }
  EXPECT_EQ(characters, 3500) << "the first level of the common characters";
}

}  // namespace
}  // namespace shizi
