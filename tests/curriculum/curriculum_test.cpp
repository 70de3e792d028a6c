// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the curriculum that becomes the character data file: the file
// goes straight into the record store, and every field ends up on the
// child's screen in GBK, so a malformed row is a visible fault.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/text_codec.h"
#include "screens/introduction_text.h"

namespace {

constexpr std::size_t kRecordCount = 400;
constexpr std::size_t kFieldCount = 10;
constexpr std::size_t kWordCount = 4;

using Row = std::vector<std::string>;

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

std::string ReadText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string ReadCurriculum() { return ReadText(SHIZI_CURRICULUM_PATH); }

// One line a record; a final newline ends the last record rather than
// starting an empty one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines = Split(text, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The code points of a UTF-8 text, each as its own byte string.
std::vector<std::string> CodePoints(std::string_view text) {
  std::vector<std::string> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    points.emplace_back(text.substr(i, length));
    i += length;
  }
  return points;
}

std::string WithoutToneMark(const std::string& syllable) {
  static const std::array<std::pair<std::string_view, std::string_view>, 24> kMarked = {{
      {"ā", "a"}, {"á", "a"}, {"ǎ", "a"}, {"à", "a"}, {"ē", "e"}, {"é", "e"},
      {"ě", "e"}, {"è", "e"}, {"ī", "i"}, {"í", "i"}, {"ǐ", "i"}, {"ì", "i"},
      {"ō", "o"}, {"ó", "o"}, {"ǒ", "o"}, {"ò", "o"}, {"ū", "u"}, {"ú", "u"},
      {"ǔ", "u"}, {"ù", "u"}, {"ǖ", "ü"}, {"ǘ", "ü"}, {"ǚ", "ü"}, {"ǜ", "ü"},
  }};
  std::string plain;
  for (const std::string& point : CodePoints(syllable)) {
    std::string_view replacement = point;
    for (const auto& [marked, base] : kMarked) {
      if (point == marked) replacement = base;
    }
    plain += replacement;
  }
  return plain;
}

int ToneMarkCount(const std::string& syllable) {
  const std::vector<std::string> points = CodePoints(syllable);
  const std::vector<std::string> plain = CodePoints(WithoutToneMark(syllable));
  int marks = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i] != plain[i]) ++marks;
  }
  return marks;
}

// 1 to 4 for a marked syllable, 0 for a neutral one.
int ToneOf(const std::string& syllable) {
  static const std::array<std::string_view, 4> kMarksByTone = {"āēīōūǖ", "áéíóúǘ", "ǎěǐǒǔǚ",
                                                               "àèìòùǜ"};
  for (const std::string& point : CodePoints(syllable)) {
    for (std::size_t tone = 0; tone < kMarksByTone.size(); ++tone) {
      if (point.size() > 1 && kMarksByTone[tone].find(point) != std::string_view::npos) {
        return static_cast<int>(tone) + 1;
      }
    }
  }
  return 0;
}

// How a word says 一 (yī) or 不 (bù) at position k, as first-grade textbooks
// print it: yí / bú before a fourth tone, yì before the others; 一 stays yī
// at the end, after another number or 第, and in the month 一月.
std::string SpokenSandhi(const std::vector<std::string>& chars,
                         const std::vector<std::string>& syllables, std::size_t k) {
  const bool last = k + 1 == chars.size();
  if (chars[k] == "不") return !last && ToneOf(syllables[k + 1]) == 4 ? "bú" : "bù";
  // After these, 一 is a number or an ordinal itself (六一, 第一).
  static const std::set<std::string> kNumberBefore = {"零", "二", "三", "四", "五", "六",
                                                      "七", "八", "九", "十", "第"};
  if (last || (k > 0 && kNumberBefore.contains(chars[k - 1])) || chars[k + 1] == "月") return "yī";
  return ToneOf(syllables[k + 1]) == 4 ? "yí" : "yì";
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
  const std::size_t count = CodePoints(row[0]).size();
  return count == 1 ? std::string()
                    : "the character field holds " + std::to_string(count) + " characters";
}

std::string WordsAreDistinctAndHoldTheCharacter(const Row& row) {
  std::set<std::string> seen;
  for (std::size_t i = 0; i < kWordCount; ++i) {
    const std::vector<std::string> chars = CodePoints(Word(row, i));
    bool holds = false;
    for (const std::string& c : chars) holds = holds || c == row[0];
    if (!holds) return Word(row, i) + " lacks " + row[0];
    if (!seen.insert(Word(row, i)).second) return Word(row, i) + " appears twice";
  }
  return {};
}

std::string PinyinUsesToneLettersOnly(const Row& row) {
  static const std::string kLetters = "abcdefghijklmnopqrstuvwxyzüāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜ";
  const std::vector<std::string> allowed = CodePoints(kLetters);
  std::vector<std::string> texts{row[1]};
  for (std::size_t i = 0; i < kWordCount; ++i) texts.push_back(WordPinyin(row, i));
  for (const std::string& text : texts) {
    for (const std::string& syllable : Split(text, ' ')) {
      if (syllable.empty()) return "'" + text + "' has an empty syllable";
      if (ToneMarkCount(syllable) > 1) return "'" + syllable + "' has more than one tone mark";
      for (const std::string& point : CodePoints(syllable)) {
        bool known = false;
        for (const std::string& letter : allowed) known = known || letter == point;
        if (!known) return "'" + text + "' holds '" + point + "'";
      }
    }
  }
  if (Split(row[1], ' ').size() != 1)
    return "the character's pinyin '" + row[1] + "' is not one syllable";
  return {};
}

std::string OneSyllablePerCharacter(const Row& row) {
  for (std::size_t i = 0; i < kWordCount; ++i) {
    const std::size_t chars = CodePoints(Word(row, i)).size();
    const std::size_t syllables = Split(WordPinyin(row, i), ' ').size();
    if (chars != syllables) {
      return Word(row, i) + " has " + std::to_string(chars) + " characters but '" +
             WordPinyin(row, i) + "'";
    }
  }
  return {};
}

// A dictionary's neutral tone on the character (爸爸 bà ba) is the same
// reading said lightly, and 一 and 不 may carry their spoken tone (checked by
// YiAndBuAsSpoken); any other syllable there means the word teaches a
// different reading of the character than its row.
int neutral_syllables_seen = 0;

bool IsYiOrBuInAnyTone(const std::string& character, const std::string& syllable) {
  return ToneOf(syllable) != 0 && ((character == "一" && WithoutToneMark(syllable) == "yi") ||
                                   (character == "不" && WithoutToneMark(syllable) == "bu"));
}

std::string WordsSayTheCharacterAsItsPinyin(const Row& row) {
  for (std::size_t i = 0; i < kWordCount; ++i) {
    const std::vector<std::string> chars = CodePoints(Word(row, i));
    const std::vector<std::string> syllables = Split(WordPinyin(row, i), ' ');
    if (chars.size() != syllables.size()) continue;  // reported by OneSyllablePerCharacter
    for (std::size_t k = 0; k < chars.size(); ++k) {
      if (chars[k] != row[0] || syllables[k] == row[1]) continue;
      if (IsYiOrBuInAnyTone(row[0], row[1]) && IsYiOrBuInAnyTone(chars[k], syllables[k])) continue;
      if (syllables[k] == WithoutToneMark(row[1])) {
        ++neutral_syllables_seen;
        continue;
      }
      return Word(row, i) + " says " + row[0] + " as " + syllables[k] + ", not " + row[1];
    }
  }
  return {};
}

// 一 and 不 in any word carry the tone that is spoken.
std::string YiAndBuAsSpoken(const Row& row) {
  for (std::size_t i = 0; i < kWordCount; ++i) {
    const std::vector<std::string> chars = CodePoints(Word(row, i));
    const std::vector<std::string> syllables = Split(WordPinyin(row, i), ' ');
    if (chars.size() != syllables.size()) continue;  // reported by OneSyllablePerCharacter
    for (std::size_t k = 0; k < chars.size(); ++k) {
      if (!IsYiOrBuInAnyTone(chars[k], syllables[k])) continue;
      const std::string spoken = SpokenSandhi(chars, syllables, k);
      if (syllables[k] != spoken)
        return Word(row, i) + " says " + chars[k] + " as " + syllables[k] + ", spoken " + spoken;
    }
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
  for (const std::string& line : Lines(ReadCurriculum())) rows.push_back(Split(line, '\t'));
  return rows;
}

// Runs a check over rows, naming every failing line.
std::string Failures(RowCheckFunction check, const std::vector<Row>& rows) {
  std::string failures;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].size() != kFieldCount && check != HasTenNonEmptyFields) continue;
    const std::string problem = check(rows[i]);
    if (!problem.empty()) failures += "line " + std::to_string(i + 1) + ": " + problem + "\n";
  }
  return failures;
}

class CurriculumRows : public ::testing::TestWithParam<RowCheck> {};

TEST_P(CurriculumRows, HoldForEveryRecord) {
  const std::vector<Row> rows = ReadRows();
  ASSERT_FALSE(rows.empty()) << "cannot read " << SHIZI_CURRICULUM_PATH;
  neutral_syllables_seen = 0;
  EXPECT_EQ(Failures(GetParam().check, rows), "");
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
  const std::string text = ReadCurriculum();
  ASSERT_FALSE(text.empty()) << "cannot read " << SHIZI_CURRICULUM_PATH;
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const std::vector<std::string> lines = Lines(text);
  EXPECT_EQ(lines.size(), kRecordCount);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_FALSE(lines[i].empty()) << "line " << i + 1 << " is blank";
    EXPECT_FALSE(!lines[i].empty() && lines[i][0] == '#') << "line " << i + 1 << " starts with '#'";
  }
}

TEST(CurriculumFile, TeachesEveryCharacterOnce) {
  std::set<std::string> seen;
  const std::vector<Row> rows = ReadRows();
  ASSERT_FALSE(rows.empty()) << "cannot read " << SHIZI_CURRICULUM_PATH;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].empty()) continue;  // reported by TenNonEmptyFields
    EXPECT_TRUE(seen.insert(rows[i][0]).second) << "line " << i + 1 << " repeats " << rows[i][0];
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
  return {"只",   "zhī",    "一只",      "两只",   "几只",
          "船只", "yì zhī", "liǎng zhī", "jǐ zhī", "chuán zhī"};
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
  for (const std::string& line : Lines(ReadText(path))) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields = Split(line, '\t');
    std::string key = fields[0];
    fields.erase(fields.begin());
    table[key] = std::move(fields);
  }
  return table;
}

// The word's pinyin with 一 and 不 in their own tones, as the list prints them.
std::string InOwnTones(const std::string& word, const std::string& pinyin) {
  const std::vector<std::string> chars = CodePoints(word);
  std::vector<std::string> syllables = Split(pinyin, ' ');
  std::string text;
  for (std::size_t k = 0; k < syllables.size(); ++k) {
    if (k < chars.size() && chars[k] == "一" && (syllables[k] == "yí" || syllables[k] == "yì"))
      syllables[k] = "yī";
    if (k < chars.size() && chars[k] == "不" && syllables[k] == "bú") syllables[k] = "bù";
    text += (k ? " " : "") + syllables[k];
  }
  return text;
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
      const auto decision = decided.find(Word(row, i));
      const bool on_purpose = decision != decided.end() && decision->second.size() >= 2 &&
                              decision->second[0] == ours && !decision->second[1].empty();
      if (!on_purpose)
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

}  // namespace
