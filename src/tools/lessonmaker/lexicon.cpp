// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/lexicon.h"

#include "tools/curriculum/curriculum_file.h"

namespace shizi {
namespace {

// The readings of a character, as the file lists them: comma-separated.
// An empty one (a stray comma) is no reading to offer: the maker would show
// it as a blank choice and suggest the first reading's words under it.
std::vector<std::string> ReadingList(const std::string& list) {
  std::vector<std::string> readings;
  std::size_t start = 0;
  // For ",a,,b" the commas at 0 and 3 end empty pieces and are skipped, the one at 2 yields "a",
  // and the rest after the loop yields "b".
  for (std::size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
    if (comma > start) readings.push_back(list.substr(start, comma - start));
  if (start < list.size()) readings.push_back(list.substr(start));
  return readings;
}

// Each data line of a lexicon file cut into its cells, or nothing after
// saying which line is not of the form.
std::optional<std::vector<std::vector<std::string>>> ReadTable(const std::filesystem::path& file,
                                                               std::size_t cells,
                                                               std::string* why) {
  std::optional<std::vector<CurriculumLine>> lines = ReadCurriculumFile(file.string());
  if (!lines) {
    if (why) *why = "读不了字库文件 " + file.string();
    return std::nullopt;
  }
  std::vector<std::vector<std::string>> rows;
  for (CurriculumLine& line : *lines) {
    // Comment lines are skipped before the cells are counted, since they need not have the columns
    // of a data line.
    if (line.fields[0].starts_with('#')) continue;
    // Only too few cells are refused; a line with further columns passes, and Read looks at the
    // first four.
    if (line.fields.size() < cells) {
      if (why)
        *why = "字库文件 " + file.string() + " 第 " + std::to_string(line.number) + " 行格式不对";
      return std::nullopt;
    }
    rows.push_back(std::move(line.fields));
  }
  return rows;
}

// Readings and Words return references, so a miss needs an empty list that outlives the call.
const std::vector<std::string> kNoReadings;
const std::vector<LexiconWord> kNoWords;

}  // namespace

std::optional<Lexicon> Lexicon::Read(const std::filesystem::path& folder, std::string* why) {
  const auto characters = ReadTable(folder / "characters.tsv", 4, why);
  if (!characters) return std::nullopt;
  const auto words = ReadTable(folder / "words.tsv", 4, why);
  if (!words) return std::nullopt;
  Lexicon lexicon;
  for (const std::vector<std::string>& row : *characters) {
    // Only the exact text "yes" marks a character as reviewed.
    lexicon.AddCharacter(row[0], ReadingList(row[2]), row[3] == "yes");
  }
  for (const std::vector<std::string>& row : *words) {
    lexicon.AddWord(row[0], row[1], {row[2], row[3]});
  }
  return lexicon;
}

void Lexicon::AddCharacter(const std::string& character, std::vector<std::string> readings,
                           bool reviewed) {
  // An entry may already exist because AddWord came first. Its readings and flag are replaced and
  // its words kept, so the two kinds of calls may come in either order.
  Entry& entry = entries_[character];
  entry.readings = std::move(readings);
  entry.reviewed = reviewed;
}

void Lexicon::AddWord(const std::string& character, const std::string& reading, LexiconWord word) {
  // Words stay in the order they are added. That order is the ranking SuggestedRow relies on, so
  // the lines of words.tsv must not be reordered on the way here.
  entries_[character].words[reading].push_back(std::move(word));
}

bool Lexicon::Contains(const std::string& character) const {
  const auto found = entries_.find(character);
  // An entry made by AddWord alone has no readings and does not count as contained. This agrees
  // with SuggestedRow, which gives such a character an empty row.
  return found != entries_.end() && !found->second.readings.empty();
}

const std::vector<std::string>& Lexicon::Readings(const std::string& character) const {
  const auto found = entries_.find(character);
  return found == entries_.end() ? kNoReadings : found->second.readings;
}

const std::vector<LexiconWord>& Lexicon::Words(const std::string& character,
                                               const std::string& reading) const {
  const auto found = entries_.find(character);
  if (found == entries_.end()) return kNoWords;
  // The reading is matched as exact text, tone marks included, so it must be spelled as in
  // words.tsv.
  const auto words = found->second.words.find(reading);
  return words == found->second.words.end() ? kNoWords : words->second;
}

bool Lexicon::IsReviewed(const std::string& character) const {
  const auto found = entries_.find(character);
  return found != entries_.end() && found->second.reviewed;
}

LessonRow SuggestedRow(const Lexicon& lexicon, const std::string& character,
                       const std::string& reading) {
  LessonRow row{character, {}, {}, {}};
  const std::vector<std::string>& readings = lexicon.Readings(character);
  // A reading passed in is dropped here as well; LessonFromText puts it back for such characters.
  if (readings.empty()) return row;
  // A chosen reading is taken even when it is not among the listed ones; Words then finds nothing
  // and the words stay blank.
  row.reading = reading.empty() ? readings.front() : reading;
  const std::vector<LexiconWord>& words = lexicon.Words(character, row.reading);
  // With only two words known, the last two places stay empty.
  for (std::size_t i = 0; i < kLessonWordCount && i < words.size(); ++i) {
    row.words[i] = words[i].word;
    row.wordPinyin[i] = words[i].pinyin;
  }
  return row;
}

}  // namespace shizi
