// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the curriculum that becomes the character data file: the file
// goes straight into the record store, and every field ends up on the
// child's screen in GBK, so a malformed row is a visible fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/text_codec.h"
#include "screens/introduction_text.h"
#include "tools/curriculum/curriculum_file.h"
#include "word_pinyin.h"

namespace {

using namespace shizi::word_pinyin;

constexpr std::size_t kRecordCount = 400;
constexpr std::size_t kFieldCount = 10;
constexpr std::size_t kWordCount = 4;

using Row = std::vector<std::string>;

std::vector<shizi::CurriculumLine> ReadLines(const char* path) {
  return shizi::ReadCurriculumFile(path).value_or(std::vector<shizi::CurriculumLine>());
}

std::vector<shizi::CurriculumLine> CurriculumLines() { return ReadLines(SHIZI_CURRICULUM_PATH); }

// The file as it is, for what the reader smooths over: a carriage return,
// a blank line.
std::string FileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string& Word(const Row& row, std::size_t i) { return row[2 + i]; }
const std::string& WordPinyin(const Row& row, std::size_t i) { return row[2 + kWordCount + i]; }

// Each check returns an empty text when the row passes, else what is wrong.
using RowCheckFunction = std::string (*)(const Row&);

std::string HasTenNonEmptyFields(const Row& row) {
  if (row.size() != kFieldCount) return std::to_string(row.size()) + " fields";
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i].empty()) return "field " + std::to_string(i + 1) + " is empty";
  }
  return {};
}

std::string EncodesInGbk(const Row& row) {
  for (const std::string& field : row) {
    if (!shizi::Utf8ToGbk(field)) return "'" + field + "' has no GBK form";
  }
  return {};
}

std::string HasOneCharacter(const Row& row) {
  const std::size_t count = Characters(row[0]).size();
  return count == 1 ? std::string()
                    : "the character field holds " + std::to_string(count) + " characters";
}

std::string WordsAreDistinctAndHoldTheCharacter(const Row& row) {
  const std::u32string character = Characters(row[0]);
  std::set<std::string> seen;
  for (std::size_t i = 0; i < kWordCount; ++i) {
    const bool holds = character.size() == 1 &&
                       Characters(Word(row, i)).find(character[0]) != std::u32string::npos;
    if (!holds) return Word(row, i) + " lacks " + row[0];
    if (!seen.insert(Word(row, i)).second) return Word(row, i) + " appears twice";
  }
  return {};
}

std::string PinyinUsesToneLettersOnly(const Row& row) {
  std::vector<std::string> texts{row[1]};
  for (std::size_t i = 0; i < kWordCount; ++i) texts.push_back(WordPinyin(row, i));
  for (const std::string& text : texts) {
    if (std::string problem = PinyinTextProblem(text); !problem.empty()) return problem;
  }
  if (Syllables(row[1]).size() != 1)
    return "the character's pinyin '" + row[1] + "' is not one syllable";
  return {};
}

std::string OneSyllablePerCharacter(const Row& row) {
  for (std::size_t i = 0; i < kWordCount; ++i) {
    if (std::string problem = SyllableCountProblem(Word(row, i), WordPinyin(row, i));
        !problem.empty())
      return problem;
  }
  return {};
}

// A dictionary's neutral tone on the character (爸爸 bà ba) is the same
// reading said lightly, and 一 and 不 may carry their spoken tone (checked by
// YiAndBuAsSpoken); any other syllable there means the word teaches a
// different reading of the character than its row.
int neutral_syllables_seen = 0;

std::string WordsSayTheCharacterAsItsPinyin(const Row& row) {
  for (std::size_t i = 0; i < kWordCount; ++i) {
    if (std::string problem = CharacterSyllableProblem(row[0], row[1], Word(row, i),
                                                       WordPinyin(row, i), &neutral_syllables_seen);
        !problem.empty())
      return problem;
  }
  return {};
}

// 一 and 不 in any word carry the tone that is spoken.
std::string YiAndBuAsSpoken(const Row& row) {
  for (std::size_t i = 0; i < kWordCount; ++i) {
    if (std::string problem = SandhiProblem(Word(row, i), WordPinyin(row, i)); !problem.empty())
      return problem;
  }
  return {};
}

struct RowCheck {
  const char* name;
  RowCheckFunction check;
};

void PrintTo(const RowCheck& check, std::ostream* out) { *out << check.name; }

const RowCheck kRowChecks[] = {
    {"TenNonEmptyFields", HasTenNonEmptyFields},
    {"GbkEncodable", EncodesInGbk},
    {"OneCharacter", HasOneCharacter},
    {"FourDistinctWordsHoldingTheCharacter", WordsAreDistinctAndHoldTheCharacter},
    {"PinyinLettersAndToneMarksOnly", PinyinUsesToneLettersOnly},
    {"OneSyllablePerCharacter", OneSyllablePerCharacter},
    {"CharacterSaidAsItsPinyin", WordsSayTheCharacterAsItsPinyin},
    {"YiAndBuAsSpoken", YiAndBuAsSpoken},
};

std::vector<Row> ReadRows() {
  std::vector<Row> rows;
  for (shizi::CurriculumLine& line : CurriculumLines()) rows.push_back(std::move(line.fields));
  return rows;
}

// Runs a check over the curriculum's lines, naming every failing one.
std::string Failures(RowCheckFunction check, const std::vector<shizi::CurriculumLine>& lines) {
  std::string failures;
  for (const shizi::CurriculumLine& line : lines) {
    if (line.fields.size() != kFieldCount && check != HasTenNonEmptyFields) continue;
    const std::string problem = check(line.fields);
    if (!problem.empty()) failures += "line " + std::to_string(line.number) + ": " + problem + "\n";
  }
  return failures;
}

class CurriculumRows : public ::testing::TestWithParam<RowCheck> {};

TEST_P(CurriculumRows, HoldForEveryRecord) {
  const std::vector<shizi::CurriculumLine> lines = CurriculumLines();
  ASSERT_FALSE(lines.empty()) << "cannot read " << SHIZI_CURRICULUM_PATH;
  neutral_syllables_seen = 0;
  EXPECT_EQ(Failures(GetParam().check, lines), "");
  if (GetParam().check == WordsSayTheCharacterAsItsPinyin) {
    RecordProperty("neutral_tone_syllables", neutral_syllables_seen);
    std::cout << "words saying their character in the neutral tone: " << neutral_syllables_seen
              << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Curriculum, CurriculumRows, ::testing::ValuesIn(kRowChecks),
                         [](const ::testing::TestParamInfo<RowCheck>& info) {
                           return info.param.name;
                         });

TEST(CurriculumFile, HoldsFourHundredRecordsWithoutCommentsOrBlankLines) {
  const std::string text = FileBytes(SHIZI_CURRICULUM_PATH);
  ASSERT_FALSE(text.empty()) << "cannot read " << SHIZI_CURRICULUM_PATH;
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const std::vector<shizi::CurriculumLine> lines = CurriculumLines();
  EXPECT_EQ(lines.size(), kRecordCount);
  // The reader passes blank lines over: each leaves a newline without a record.
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), lines.size())
      << "the file has blank lines";
  for (const shizi::CurriculumLine& line : lines) {
    EXPECT_FALSE(line.fields[0].starts_with('#')) << "line " << line.number << " starts with '#'";
  }
}

TEST(CurriculumFile, TeachesEveryCharacterOnce) {
  std::set<std::string> seen;
  const std::vector<shizi::CurriculumLine> lines = CurriculumLines();
  ASSERT_FALSE(lines.empty()) << "cannot read " << SHIZI_CURRICULUM_PATH;
  for (const shizi::CurriculumLine& line : lines) {
    EXPECT_TRUE(seen.insert(line.fields[0]).second)
        << "line " << line.number << " repeats " << line.fields[0];
  }
}

// The information window tells parents how much the program teaches.
TEST(CurriculumFile, IntroductionStatesItsCountsOfCharactersAndWords) {
  const std::vector<Row> rows = ReadRows();
  ASSERT_FALSE(rows.empty()) << "cannot read " << SHIZI_CURRICULUM_PATH;
  std::set<std::string> words;
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < kWordCount && row.size() == kFieldCount; ++i)
      words.insert(Word(row, i));
  }
  const std::string text = shizi::kIntroductionText;
  EXPECT_NE(text.find("认识 " + std::to_string(rows.size()) + " 个"), std::string::npos) << text;
  EXPECT_NE(text.find("学习 " + std::to_string(words.size()) + " 个"), std::string::npos) << text;
}

// The checks themselves must catch the faults they name.
struct FaultyRow {
  const char* name;
  Row row;
  RowCheckFunction check;
};

void PrintTo(const FaultyRow& fault, std::ostream* out) { *out << fault.name; }

Row GoodRow() {
  return {"长",   "cháng",      "长短",        "长江",        "长城",
          "长久", "cháng duǎn", "cháng jiāng", "cháng chéng", "cháng jiǔ"};
}

Row WithoutLastField() {
  Row row = GoodRow();
  row.pop_back();
  return row;
}

Row With(std::size_t field, std::string value, Row row = GoodRow()) {
  row[field] = std::move(value);
  return row;
}

Row YiRow() {
  return {"一", "yī", "一个", "一起", "第一", "一月", "yí gè", "yì qǐ", "dì yī", "yī yuè"};
}
Row BuRow() {
  return {"不", "bù", "不是", "不好", "不要", "不同", "bú shì", "bù hǎo", "bú yào", "bù tóng"};
}
Row MeasureWordRow() {
  return {"只", "zhī", "一只", "两只", "几只", "这只", "yì zhī", "liǎng zhī", "jǐ zhī", "zhè zhī"};
}

class CurriculumChecks : public ::testing::TestWithParam<FaultyRow> {};

TEST(CurriculumChecksAccept, AGoodRowANeutralDoublingAndSpokenYiAndBu) {
  for (const RowCheck& check : kRowChecks) EXPECT_EQ(check.check(GoodRow()), "") << check.name;
  const Row doubling{"爸",     "bà",    "爸爸",  "爸妈",   "老爸",
                     "好爸爸", "bà ba", "bà mā", "lǎo bà", "hǎo bà ba"};
  for (const RowCheck& check : kRowChecks) EXPECT_EQ(check.check(doubling), "") << check.name;
  for (const RowCheck& check : kRowChecks) EXPECT_EQ(check.check(YiRow()), "") << check.name;
  for (const RowCheck& check : kRowChecks) EXPECT_EQ(check.check(BuRow()), "") << check.name;
  for (const RowCheck& check : kRowChecks)
    EXPECT_EQ(check.check(MeasureWordRow()), "") << check.name;
}

TEST_P(CurriculumChecks, RejectTheFault) { EXPECT_NE(GetParam().check(GetParam().row), ""); }

INSTANTIATE_TEST_SUITE_P(
    Faults, CurriculumChecks,
    ::testing::Values(
        FaultyRow{"NineFields", WithoutLastField(), HasTenNonEmptyFields},
        FaultyRow{"EmptyWord", With(3, ""), HasTenNonEmptyFields},
        FaultyRow{"CharacterWithoutGbkForm", With(6, "ǹ duǎn"), EncodesInGbk},
        FaultyRow{"TwoCharacters", With(0, "长长"), HasOneCharacter},
        FaultyRow{"WordWithoutTheCharacter", With(2, "短短"), WordsAreDistinctAndHoldTheCharacter},
        FaultyRow{"RepeatedWord", With(3, "长短"), WordsAreDistinctAndHoldTheCharacter},
        FaultyRow{"CapitalLetter", With(7, "Cháng jiāng"), PinyinUsesToneLettersOnly},
        FaultyRow{"ToneDigit", With(1, "chang2"), PinyinUsesToneLettersOnly},
        FaultyRow{"DoubleSpace", With(7, "cháng  jiāng"), PinyinUsesToneLettersOnly},
        FaultyRow{"ToneMarkOnTheWrongVowel", With(9, "cháng jǐu"), PinyinUsesToneLettersOnly},
        FaultyRow{"MissingSyllable", With(8, "chángchéng"), OneSyllablePerCharacter},
        FaultyRow{"OtherReading", With(9, "zhǎng jiǔ"), WordsSayTheCharacterAsItsPinyin},
        FaultyRow{"OtherTone", With(6, "chǎng duǎn"), WordsSayTheCharacterAsItsPinyin},
        FaultyRow{"YiInItsOwnToneBeforeAFourth", With(6, "yī gè", YiRow()), YiAndBuAsSpoken},
        FaultyRow{"YiRisingBeforeAFirst", With(7, "yí qǐ", YiRow()), YiAndBuAsSpoken},
        FaultyRow{"OrdinalYiChanged", With(8, "dì yí", YiRow()), YiAndBuAsSpoken},
        FaultyRow{"BuUnchangedBeforeAFourth", With(6, "bù shì", BuRow()), YiAndBuAsSpoken},
        FaultyRow{"BuRisingBeforeAThird", With(7, "bú hǎo", BuRow()), YiAndBuAsSpoken},
        FaultyRow{"YiUnchangedInAnotherRow", With(6, "yī zhī", MeasureWordRow()), YiAndBuAsSpoken},
        FaultyRow{"YiAsAnotherSyllable", With(9, "yù yuè", YiRow()),
                  WordsSayTheCharacterAsItsPinyin}),
    [](const ::testing::TestParamInfo<FaultyRow>& info) { return info.param.name; });

// The must-read neutral-tone words and the readings decided by hand: a word
// of the list is written as the list writes it, unless a hand decision gives
// the curriculum's reading and says why it differs.
using Table = std::map<std::string, std::vector<std::string>>;

Table ReadTable(const char* path) {
  Table table;
  for (shizi::CurriculumLine& line : ReadLines(path)) {
    if (line.fields[0].starts_with('#')) continue;
    std::vector<std::string> fields = std::move(line.fields);
    std::string key = fields[0];
    fields.erase(fields.begin());
    table[key] = std::move(fields);
  }
  return table;
}

// The word's pinyin with 一 and 不 in their own tones, as the list prints them.
std::string InOwnTones(const std::string& word, const std::string& pinyin) {
  const std::u32string chars = Characters(word);
  std::vector<std::string> syllables = Syllables(pinyin);
  std::string text;
  for (std::size_t k = 0; k < syllables.size(); ++k) {
    if (k < chars.size() && chars[k] == U'一' && (syllables[k] == "yí" || syllables[k] == "yì"))
      syllables[k] = "yī";
    if (k < chars.size() && chars[k] == U'不' && syllables[k] == "bú") syllables[k] = "bù";
    text += (k ? " " : "") + syllables[k];
  }
  return text;
}

// The reading readings.tsv decides for the word, if it gives one with a reason.
std::optional<std::string> DecidedReading(const Table& decided, const std::string& word) {
  const auto decision = decided.find(word);
  if (decision == decided.end() || decision->second.size() < 2 || decision->second[0].empty() ||
      decision->second[1].empty())
    return std::nullopt;
  return decision->second[0];
}

std::string NeutralToneDifferences(const std::vector<Row>& rows, const Table& list,
                                   const Table& decided) {
  std::string failures;
  for (const Row& row : rows) {
    if (row.size() != kFieldCount) continue;  // reported by TenNonEmptyFields
    for (std::size_t i = 0; i < kWordCount; ++i) {
      const auto listed = list.find(Word(row, i));
      if (listed == list.end() || listed->second.empty()) continue;
      const std::string ours = InOwnTones(Word(row, i), WordPinyin(row, i));
      if (ours == listed->second[0]) continue;
      if (DecidedReading(decided, Word(row, i)) != ours)
        failures += Word(row, i) + " '" + ours + "', the list: '" + listed->second[0] + "'\n";
    }
  }
  return failures;
}

TEST(CurriculumNeutralTones, FollowTheMustReadListUnlessDecidedOnPurpose) {
  const Table list = ReadTable(SHIZI_NEUTRAL_TONE_WORDS_PATH);
  ASSERT_FALSE(list.empty()) << "cannot read " << SHIZI_NEUTRAL_TONE_WORDS_PATH;
  EXPECT_EQ(NeutralToneDifferences(ReadRows(), list, ReadTable(SHIZI_WORD_READINGS_PATH)), "");
}

struct NeutralToneCase {
  const char* name;
  std::string word_pinyin;
  Table decided;
  bool accepted;
};

void PrintTo(const NeutralToneCase& c, std::ostream* out) { *out << c.name; }

class NeutralToneCheck : public ::testing::TestWithParam<NeutralToneCase> {};

TEST_P(NeutralToneCheck, AcceptsOnlyTheListOrADecisionWithAReason) {
  const Table list = {{"学生", {"xué sheng"}}, {"一个", {"yī ge"}}};
  const Row student{
      "学",       "xué",      "学生",     "学校", "同学", "上学", GetParam().word_pinyin,
      "xué xiào", "tóng xué", "shàng xué"};
  EXPECT_EQ(NeutralToneDifferences({student}, list, GetParam().decided).empty(),
            GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NeutralToneCheck,
    ::testing::Values(
        NeutralToneCase{"AsTheList", "xué sheng", {}, true},
        NeutralToneCase{"FullToneUndecided", "xué shēng", {}, false},
        NeutralToneCase{"DecidedWithAReason", "xué shēng", {{"学生", {"xué shēng", "why"}}}, true},
        NeutralToneCase{"DecidedWithoutAReason", "xué shēng", {{"学生", {"xué shēng", ""}}}, false},
        NeutralToneCase{"DecidedOtherwise", "xué shēng", {{"学生", {"xué sheng", "why"}}}, false}),
    [](const ::testing::TestParamInfo<NeutralToneCase>& info) { return info.param.name; });

TEST(NeutralToneCheck, ComparesYiAndBuInTheirOwnTones) {
  const Table list = {{"一个", {"yī gè"}}};
  const Row one{"个", "gè", "一个", "个子", "几个", "每个", "yí gè", "gè zi", "jǐ gè", "měi gè"};
  EXPECT_EQ(NeutralToneDifferences({one}, list, {}), "");
}

// Where the dictionaries read a word in more than one way, the word list may
// hold another sense's reading (把手 bǎ shǒu "shake hands" for the handle,
// bǎ shou), so every such word needs a decision with a reason, and a decided
// word ships as decided.
std::string UndecidedReadings(const std::vector<Row>& rows, const Table& differing,
                              const Table& decided) {
  std::string failures;
  for (const Row& row : rows) {
    if (row.size() != kFieldCount) continue;  // reported by TenNonEmptyFields
    for (std::size_t i = 0; i < kWordCount; ++i) {
      const std::string& word = Word(row, i);
      const std::optional<std::string> decision = DecidedReading(decided, word);
      const auto sources = differing.find(word);
      if (sources != differing.end() && !decision) {
        failures += word + ": the sources read it " +
                    (sources->second.empty() ? std::string() : sources->second[0]) +
                    ", and no reading with a reason is decided\n";
        continue;
      }
      if (!decision) continue;
      const std::string ours = InOwnTones(word, WordPinyin(row, i));
      if (ours != *decision) failures += word + " '" + ours + "', decided: '" + *decision + "'\n";
    }
  }
  return failures;
}

TEST(CurriculumReadings, WordsTheSourcesReadDifferentlyShipAsDecided) {
  const Table differing = ReadTable(SHIZI_DIFFERING_READINGS_PATH);
  ASSERT_FALSE(differing.empty()) << "cannot read " << SHIZI_DIFFERING_READINGS_PATH;
  EXPECT_EQ(UndecidedReadings(ReadRows(), differing, ReadTable(SHIZI_WORD_READINGS_PATH)), "");
}

struct DecisionCase {
  const char* name;
  std::string word_pinyin;
  Table differing;
  Table decided;
  bool accepted;
};

void PrintTo(const DecisionCase& c, std::ostream* out) { *out << c.name; }

class ReadingDecisionCheck : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(ReadingDecisionCheck, AcceptsOnlyTheDecidedReading) {
  const Row handle{"把",    "bǎ",    "火把",   "把手",
                   "一把",  "车把",  "huǒ bǎ", GetParam().word_pinyin,
                   "yì bǎ", "chē bǎ"};
  EXPECT_EQ(UndecidedReadings({handle}, GetParam().differing, GetParam().decided).empty(),
            GetParam().accepted);
}

const Table kHandleReadDifferently = {{"把手", {"bǎ shǒu | bǎ shou"}}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingDecisionCheck,
    ::testing::Values(
        DecisionCase{"OneReadingNeedsNoDecision", "bǎ shou", {}, {}, true},
        DecisionCase{"AnotherSensesReadingUndecided", "bǎ shǒu", kHandleReadDifferently, {}, false},
        DecisionCase{"Decided",
                     "bǎ shou",
                     kHandleReadDifferently,
                     {{"把手", {"bǎ shou", "a handle"}}},
                     true},
        DecisionCase{"DecidedWithoutAReason",
                     "bǎ shou",
                     kHandleReadDifferently,
                     {{"把手", {"bǎ shou", ""}}},
                     false},
        DecisionCase{"ShippedAgainstTheDecision",
                     "bǎ shǒu",
                     kHandleReadDifferently,
                     {{"把手", {"bǎ shou", "a handle"}}},
                     false},
        DecisionCase{"DecidedWordShippedOtherwise",
                     "bǎ shǒu",
                     {},
                     {{"把手", {"bǎ shou", "a handle"}}},
                     false}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });

TEST(ReadingDecisionCheck, ComparesYiAndBuInTheirOwnTones) {
  const Table differing = {{"一个", {"yī gè | yī ge"}}};
  const Table decided = {{"一个", {"yī gè", "as textbooks print it"}}};
  const Row one{"个", "gè", "一个", "个子", "几个", "每个", "yí gè", "gè zi", "jǐ gè", "měi gè"};
  EXPECT_EQ(UndecidedReadings({one}, differing, decided), "");
}

}  // namespace
