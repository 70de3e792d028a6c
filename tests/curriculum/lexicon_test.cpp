// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the lexicon the lesson maker suggests from: every character's
// readings and every suggested word end up in a lesson's data file, in GBK,
// and are read aloud in the reading of their row, so a word that says its
// character otherwise, or pinyin the recordings cannot name, is a fault a
// child hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/text_codec.h"
#include "tools/curriculum/curriculum_file.h"
#include "word_pinyin.h"

namespace {

using namespace shizi::word_pinyin;

constexpr std::size_t kCharacterCount = 3500;
constexpr std::size_t kWordsPerReading = 10;
constexpr std::size_t kCurriculumWords = 4;

using Lines = std::vector<shizi::CurriculumLine>;

// The rows of a file without its comment lines, which only head it.
Lines ReadRows(const char* path) {
  Lines rows;
  for (shizi::CurriculumLine& line :
       shizi::ReadCurriculumFile(path).value_or(std::vector<shizi::CurriculumLine>())) {
    if (!line.fields.empty() && line.fields[0].starts_with('#')) continue;
    rows.push_back(std::move(line));
  }
  return rows;
}

std::string FileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

std::string At(const shizi::CurriculumLine& line) {
  return "line " + std::to_string(line.number) + ": ";
}

// The rows whose field has no GBK form. Converting costs a converter each
// time, so the fields are tried together first and one by one only when
// that fails.
std::string GbkProblems(const Lines& rows, std::size_t field) {
  std::string all;
  for (const shizi::CurriculumLine& line : rows)
    if (field < line.fields.size()) all += line.fields[field];
  if (shizi::Utf8ToGbk(all)) return {};
  std::string failures;
  for (const shizi::CurriculumLine& line : rows) {
    if (field < line.fields.size() && !shizi::Utf8ToGbk(line.fields[field]))
      failures += At(line) + line.fields[field] + " has no GBK form\n";
  }
  return failures;
}

// The characters and their readings in order, as characters.tsv gives them.
using Readings = std::map<std::string, std::vector<std::string>>;

// What is wrong with characters.tsv: row form, ranks, readings, review marks.
std::string CharacterProblems(const Lines& rows, Readings* readings) {
  std::string failures;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const shizi::CurriculumLine& line = rows[i];
    const std::vector<std::string>& f = line.fields;
    if (f.size() != 4 || std::any_of(f.begin(), f.end(), [](auto& s) { return s.empty(); })) {
      failures += At(line) + "not four non-empty fields\n";
      continue;
    }
    if (Characters(f[0]).size() != 1) failures += At(line) + f[0] + " is not one character\n";
    if (f[1] != std::to_string(i + 1)) failures += At(line) + "rank " + f[1] + " out of order\n";
    if (f[3] != "yes" && f[3] != "no") failures += At(line) + "reviewed is '" + f[3] + "'\n";
    std::vector<std::string> own = Split(f[2], ',');
    for (const std::string& reading : own) {
      if (std::string problem = PinyinTextProblem(reading); !problem.empty())
        failures += At(line) + problem + "\n";
      else if (Syllables(reading).size() != 1)
        failures += At(line) + "reading '" + reading + "' is not one syllable\n";
    }
    if (std::set<std::string>(own.begin(), own.end()).size() != own.size())
      failures += At(line) + f[0] + " lists a reading twice\n";
    if (!readings->emplace(f[0], std::move(own)).second)
      failures += At(line) + f[0] + " appears twice\n";
  }
  return failures + GbkProblems(rows, 0);
}

// What is wrong with words.tsv against the characters' readings: each word
// holds its character, says it in the row's reading, has valid pinyin with 一
// and 不 as spoken and a GBK form; at most ten a reading, none twice; a
// character's rows together and in the order of its readings.
std::string WordProblems(const Lines& rows, const Readings& readings) {
  std::string failures;
  std::map<std::pair<std::string, std::string>, std::set<std::string>> words;
  std::set<std::string> finished;
  std::string current;
  std::size_t reading_index = 0;
  for (const shizi::CurriculumLine& line : rows) {
    const std::vector<std::string>& f = line.fields;
    if (f.size() != 4 || std::any_of(f.begin(), f.end(), [](auto& s) { return s.empty(); })) {
      failures += At(line) + "not four non-empty fields\n";
      continue;
    }
    const auto& [character, reading, word, pinyin] = std::tie(f[0], f[1], f[2], f[3]);
    const auto own = readings.find(character);
    if (own == readings.end()) {
      failures += At(line) + character + " is not in characters.tsv\n";
      continue;
    }
    const auto at = std::find(own->second.begin(), own->second.end(), reading);
    if (at == own->second.end()) {
      failures += At(line) + reading + " is not a reading of " + character + "\n";
      continue;
    }
    const std::size_t index = static_cast<std::size_t>(at - own->second.begin());
    if (character != current) {
      finished.insert(current);
      if (finished.contains(character))
        failures += At(line) + character + "'s rows are not together\n";
      current = character;
      reading_index = index;
    } else if (index < reading_index) {
      failures += At(line) + character + "'s readings are out of order\n";
    }
    reading_index = index;
    if (Characters(word).find(Characters(character)[0]) == std::u32string::npos)
      failures += At(line) + word + " lacks " + character + "\n";
    for (const std::string& problem :
         {PinyinTextProblem(pinyin), SyllableCountProblem(word, pinyin),
          CharacterSyllableProblem(character, reading, word, pinyin),
          SandhiProblem(word, pinyin)}) {
      if (!problem.empty()) failures += At(line) + problem + "\n";
    }
    std::set<std::string>& seen = words[{character, reading}];
    if (!seen.insert(word).second) failures += At(line) + word + " appears twice\n";
    if (seen.size() == kWordsPerReading + 1)
      failures += At(line) + character + " " + reading + " has more than ten words\n";
  }
  return failures + GbkProblems(rows, 2);
}

// The built-in curriculum's characters: its reading first, its four words
// first for that reading, with its pinyin.
std::string CurriculumDisagreements(const Lines& curriculum, const Readings& readings,
                                    const Lines& word_rows) {
  std::map<std::pair<std::string, std::string>, std::vector<std::pair<std::string, std::string>>>
      words;
  for (const shizi::CurriculumLine& line : word_rows) {
    if (line.fields.size() == 4)
      words[{line.fields[0], line.fields[1]}].emplace_back(line.fields[2], line.fields[3]);
  }
  std::string failures;
  for (const shizi::CurriculumLine& line : curriculum) {
    const std::vector<std::string>& f = line.fields;
    if (f.size() != 2 + 2 * kCurriculumWords) continue;  // the curriculum's own test reports it
    const auto own = readings.find(f[0]);
    if (own == readings.end() || own->second.empty() || own->second[0] != f[1]) {
      failures += f[0] + ": the lexicon's first reading is not the curriculum's " + f[1] + "\n";
      continue;
    }
    const auto& suggested = words[{f[0], f[1]}];
    for (std::size_t i = 0; i < kCurriculumWords; ++i) {
      const std::pair<std::string, std::string> taught{f[2 + i], f[2 + kCurriculumWords + i]};
      if (i >= suggested.size() || suggested[i] != taught)
        failures += f[0] + ": word " + std::to_string(i + 1) + " is not the curriculum's " +
                    taught.first + " " + taught.second + "\n";
    }
  }
  return failures;
}

TEST(LexiconFiles, AreUtf8TextWithLfAndAFinalNewlineAndCommentsOnlyAtTheTop) {
  for (const char* path : {SHIZI_LEXICON_CHARACTERS_PATH, SHIZI_LEXICON_WORDS_PATH}) {
    const std::string text = FileBytes(path);
    ASSERT_FALSE(text.empty()) << "cannot read " << path;
    EXPECT_EQ(text.back(), '\n') << path;
    EXPECT_EQ(text.find('\r'), std::string::npos) << path;
    EXPECT_TRUE(shizi::Utf8ToCodePoints(text).has_value()) << path << " is not UTF-8";
    bool rows_begun = false;
    for (const std::string& line : Split(text.substr(0, text.size() - 1), '\n')) {
      EXPECT_FALSE(line.empty()) << path << " has a blank line";
      if (line.starts_with('#'))
        EXPECT_FALSE(rows_begun) << path << ": a comment among the rows: " << line;
      else
        rows_begun = true;
    }
  }
}

TEST(LexiconCharacters, HoldTheThreeThousandFiveHundredByRankWithValidReadings) {
  const Lines rows = ReadRows(SHIZI_LEXICON_CHARACTERS_PATH);
  ASSERT_EQ(rows.size(), kCharacterCount) << SHIZI_LEXICON_CHARACTERS_PATH;
  Readings readings;
  EXPECT_EQ(CharacterProblems(rows, &readings), "");
}

TEST(LexiconWords, SayTheirCharacterInTheRowsReadingWithValidPinyin) {
  Readings readings;
  CharacterProblems(ReadRows(SHIZI_LEXICON_CHARACTERS_PATH), &readings);
  const Lines rows = ReadRows(SHIZI_LEXICON_WORDS_PATH);
  ASSERT_FALSE(rows.empty()) << "cannot read " << SHIZI_LEXICON_WORDS_PATH;
  EXPECT_EQ(WordProblems(rows, readings), "");
}

TEST(LexiconWords, AgreeWithTheBuiltInCurriculum) {
  Readings readings;
  CharacterProblems(ReadRows(SHIZI_LEXICON_CHARACTERS_PATH), &readings);
  const Lines curriculum = ReadRows(SHIZI_CURRICULUM_PATH);
  ASSERT_EQ(curriculum.size(), 400u);
  EXPECT_EQ(CurriculumDisagreements(curriculum, readings, ReadRows(SHIZI_LEXICON_WORDS_PATH)), "");
}

// The checks themselves must catch the faults they name.
Lines Fixture(const std::vector<std::vector<std::string>>& rows) {
  Lines lines;
  for (const auto& row : rows) lines.push_back({static_cast<int>(lines.size()) + 1, row});
  return lines;
}

const std::vector<std::vector<std::string>> kGoodCharacters = {
    {"一", "1", "yī", "yes"}, {"长", "2", "cháng,zhǎng", "yes"}, {"爸", "3", "bà", "no"}};
const std::vector<std::vector<std::string>> kGoodWords = {
    {"一", "yī", "一个", "yí gè"},       {"一", "yī", "一起", "yì qǐ"},
    {"一", "yī", "第一", "dì yī"},       {"长", "cháng", "长短", "cháng duǎn"},
    {"长", "zhǎng", "长大", "zhǎng dà"}, {"爸", "bà", "爸爸", "bà ba"}};

struct CharacterFault {
  const char* name;
  std::size_t row;
  std::vector<std::string> fields;
};

void PrintTo(const CharacterFault& fault, std::ostream* out) { *out << fault.name; }

class LexiconCharacterChecks : public ::testing::TestWithParam<CharacterFault> {};

TEST(LexiconChecksAccept, AGoodFixture) {
  Readings readings;
  EXPECT_EQ(CharacterProblems(Fixture(kGoodCharacters), &readings), "");
  EXPECT_EQ(WordProblems(Fixture(kGoodWords), readings), "");
}

TEST_P(LexiconCharacterChecks, RejectTheFault) {
  auto rows = kGoodCharacters;
  rows[GetParam().row] = GetParam().fields;
  Readings readings;
  EXPECT_NE(CharacterProblems(Fixture(rows), &readings), "");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LexiconCharacterChecks,
    ::testing::Values(CharacterFault{"ThreeFields", 1, {"长", "2", "cháng"}},
                      CharacterFault{"TwoCharacters", 1, {"长长", "2", "cháng", "yes"}},
                      CharacterFault{"RankOutOfOrder", 1, {"长", "5", "cháng", "yes"}},
                      CharacterFault{"ReviewedMaybe", 1, {"长", "2", "cháng", "maybe"}},
                      CharacterFault{"ToneDigit", 1, {"长", "2", "chang2", "yes"}},
                      CharacterFault{"MarkOnTheWrongVowel", 1, {"长", "2", "chǎng,zhaňg", "yes"}},
                      CharacterFault{
                          "ReadingsParted by a space", 1, {"长", "2", "cháng zhǎng", "yes"}},
                      CharacterFault{"EmptyReading", 1, {"长", "2", "cháng,", "yes"}},
                      CharacterFault{"ReadingTwice", 1, {"长", "2", "cháng,cháng", "yes"}},
                      CharacterFault{"CharacterTwice", 2, {"长", "3", "cháng", "no"}},
                      CharacterFault{"NoGbkForm", 2, {"𠀀", "3", "qiū", "no"}}),
    [](const ::testing::TestParamInfo<CharacterFault>& info) {
      std::string name = info.param.name;
      std::erase(name, ' ');
      return name;
    });

struct WordFault {
  const char* name;
  std::vector<std::string> fields;
  std::size_t row = 3;  // the row it replaces: 长 cháng 长短
};

void PrintTo(const WordFault& fault, std::ostream* out) { *out << fault.name; }

class LexiconWordChecks : public ::testing::TestWithParam<WordFault> {};

TEST_P(LexiconWordChecks, RejectTheFault) {
  Readings readings;
  CharacterProblems(Fixture(kGoodCharacters), &readings);
  auto rows = kGoodWords;
  rows[GetParam().row] = GetParam().fields;
  EXPECT_NE(WordProblems(Fixture(rows), readings), "");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LexiconWordChecks,
    ::testing::Values(WordFault{"ThreeFields", {"长", "cháng", "长短"}},
                      WordFault{"UnknownCharacter", {"短", "duǎn", "长短", "cháng duǎn"}},
                      WordFault{"ReadingTheCharacterLacks", {"长", "chāng", "长短", "chāng duǎn"}},
                      WordFault{"WordWithoutItsCharacter", {"长", "cháng", "短短", "duǎn duǎn"}},
                      WordFault{"OtherReadingInTheWord", {"长", "cháng", "长大", "zhǎng dà"}},
                      WordFault{"MissingSyllable", {"长", "cháng", "长短", "chángduǎn"}},
                      WordFault{"MarkOnTheWrongVowel", {"长", "cháng", "长久", "cháng jǐu"}},
                      WordFault{"YiInItsOwnToneBeforeAFourth", {"一", "yī", "一半", "yī bàn"}},
                      WordFault{"BuUnchangedBeforeAFourth",
                                {"长", "cháng", "长不是", "cháng bù shì"}},
                      WordFault{"WordTwice", {"一", "yī", "一个", "yí gè"}},
                      WordFault{"CharacterRowsApart", {"爸", "bà", "爸妈", "bà mā"}},
                      WordFault{"ReadingsOutOfOrder", {"长", "cháng", "长江", "cháng jiāng"}, 5},
                      WordFault{"NoGbkForm", {"长", "cháng", "长𠀀", "cháng qiū"}}),
    [](const ::testing::TestParamInfo<WordFault>& info) { return info.param.name; });

TEST(LexiconWordChecks, RejectAnEleventhWordForAReading) {
  Readings readings;
  CharacterProblems(Fixture(kGoodCharacters), &readings);
  std::vector<std::vector<std::string>> rows;
  for (const char* tail : {"江", "城", "短", "久", "处", "度", "寿", "期", "远", "途", "假"})
    rows.push_back({"长", "cháng", std::string("长") + tail, "cháng jiāng"});
  // The pinyin is the same for every word: only the count is looked at here.
  const std::string failures = WordProblems(Fixture(rows), readings);
  EXPECT_NE(failures.find("more than ten words"), std::string::npos) << failures;
}

TEST(LexiconCurriculumCheck, RejectsAnotherFirstReadingOrOtherFirstWords) {
  const Lines curriculum = Fixture({{"长", "cháng", "长短", "长江", "长城", "长颈鹿", "cháng duǎn",
                                     "cháng jiāng", "cháng chéng", "cháng jǐng lù"}});
  const Lines words = Fixture({{"长", "cháng", "长短", "cháng duǎn"},
                               {"长", "cháng", "长江", "cháng jiāng"},
                               {"长", "cháng", "长城", "cháng chéng"},
                               {"长", "cháng", "长颈鹿", "cháng jǐng lù"},
                               {"长", "cháng", "长久", "cháng jiǔ"}});
  EXPECT_EQ(CurriculumDisagreements(curriculum, {{"长", {"cháng", "zhǎng"}}}, words), "");
  EXPECT_NE(CurriculumDisagreements(curriculum, {{"长", {"zhǎng", "cháng"}}}, words), "");
  Lines swapped = words;
  std::swap(swapped[0], swapped[4]);
  EXPECT_NE(CurriculumDisagreements(curriculum, {{"长", {"cháng", "zhǎng"}}}, swapped), "");
}

}  // namespace
