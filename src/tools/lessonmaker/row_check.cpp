// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/row_check.h"

#include <algorithm>
#include <map>

#include "platform/text/text_codec.h"
#include "tools/lessonmaker/han_text.h"
#include "tools/lessonmaker/pinyin_rules.h"

namespace shizi {
namespace {

std::u32string CodePoints(const std::string& text) {
  return Utf8ToCodePoints(text).value_or(std::u32string());
}

std::string Quoted(const std::string& text) { return "“" + text + "”"; }

std::string WordName(std::size_t i) { return "第 " + std::to_string(i + 1) + " 个词"; }

bool WritableInGbk(const std::u32string& text) {
  return std::ranges::all_of(text, [](char32_t c) { return Utf8ToGbk(Utf8Of(c)).has_value(); });
}

std::string CheckCharacter(const LessonRow& row) {
  const std::u32string character = CodePoints(row.character);
  if (character.empty()) return "请填写要学的字";
  if (character.size() != 1 || !IsHanCharacter(character[0]))
    return "“字”一栏只能填一个汉字，现在是" + Quoted(row.character);
  if (!WritableInGbk(character))
    return Quoted(row.character) + " 不能写进课程文件（GBK 里没有这个字）；请换一个字";
  return {};
}

std::string CheckReading(const LessonRow& row, const Lexicon& lexicon) {
  if (row.reading.empty()) return "请填写" + Quoted(row.character) + "的读音";
  std::string why;
  if (!ReadSyllable(row.reading, &why)) return "读音" + why;
  const std::vector<std::string>& readings = lexicon.Readings(row.character);
  if (!readings.empty() &&
      std::find(readings.begin(), readings.end(), row.reading) == readings.end()) {
    std::string known;
    for (const std::string& reading : readings) known += (known.empty() ? "" : "、") + reading;
    return Quoted(row.character) + "没有读音 " + row.reading + "；可选的读音：" + known;
  }
  return {};
}

std::string CheckWord(const LessonRow& row, std::size_t i, const Syllable& reading) {
  const std::string& word = row.words[i];
  const std::string& pinyin = row.wordPinyin[i];
  if (word.empty()) return WordName(i) + "是空的；请填写，或从建议中选一个";
  const std::u32string chars = CodePoints(word);
  if (chars.empty() || !std::all_of(chars.begin(), chars.end(), IsHanCharacter))
    return WordName(i) + Quoted(word) + "只能由汉字组成";
  if (!WritableInGbk(chars)) return WordName(i) + Quoted(word) + "有 GBK 里没有的字；请换一个词";
  const char32_t character = CodePoints(row.character)[0];
  if (chars.find(character) == std::u32string::npos)
    return WordName(i) + Quoted(word) + "里没有" + Quoted(row.character);
  if (pinyin.empty()) return WordName(i) + Quoted(word) + "的拼音是空的";
  const std::vector<std::string> texts = SplitSyllables(pinyin);
  if (texts.size() != chars.size())
    return WordName(i) + Quoted(word) + "有 " + std::to_string(chars.size()) + " 个字，拼音" +
           Quoted(pinyin) + "却有 " + std::to_string(texts.size()) + " 个音节（音节之间空一格）";
  std::vector<Syllable> syllables;
  for (const std::string& text : texts) {
    std::string why;
    const std::optional<Syllable> syllable = ReadSyllable(text, &why);
    if (!syllable) return WordName(i) + "的拼音" + why;
    syllables.push_back(*syllable);
  }
  for (std::size_t k = 0; k < chars.size(); ++k) {
    if (IsYiOrBuInAnyTone(chars[k], syllables[k])) {
      const int spoken = SpokenToneOfYiOrBu(chars, syllables, k);
      if (syllables[k].tone != spoken)
        return WordName(i) + Quoted(word) + "里的" + Quoted(Utf8Of(chars[k])) + "要按口语读作 " +
               MarkedSyllable({syllables[k].letters, spoken});
      continue;
    }
    if (chars[k] != character) continue;
    const bool same = syllables[k] == reading;
    // A word may say its character lightly (爸爸 bà ba): the same reading.
    const bool neutral = syllables[k].tone == 0 && syllables[k].letters == reading.letters;
    if (!same && !neutral)
      return WordName(i) + Quoted(word) + "里的" + Quoted(row.character) + "读 " + texts[k] +
             "，不是本行的读音 " + row.reading + "；请换一个词";
  }
  for (std::size_t j = 0; j < i; ++j) {
    if (row.words[j] == word) return WordName(i) + Quoted(word) + "和" + WordName(j) + "重复了";
  }
  return {};
}

}  // namespace

std::string CheckRow(const LessonRow& row, const Lexicon& lexicon) {
  if (std::string why = CheckCharacter(row); !why.empty()) return why;
  if (std::string why = CheckReading(row, lexicon); !why.empty()) return why;
  const Syllable reading = *ReadSyllable(row.reading);
  for (std::size_t i = 0; i < kLessonWordCount; ++i) {
    if (std::string why = CheckWord(row, i, reading); !why.empty()) return why;
  }
  return {};
}

std::vector<std::string> CheckRows(const std::vector<LessonRow>& rows, const Lexicon& lexicon) {
  std::vector<std::string> problems;
  std::map<std::string, std::size_t> firstRow;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string problem = CheckRow(rows[i], lexicon);
    const auto [first, isNew] = firstRow.emplace(rows[i].character, i);
    if (problem.empty() && !isNew && !rows[i].character.empty())
      problem = Quoted(rows[i].character) + "在第 " + std::to_string(first->second + 1) +
                " 行已经有了；请删去一行";
    problems.push_back(std::move(problem));
  }
  return problems;
}

std::string LessonProblem(const std::vector<LessonRow>& rows, const Lexicon& lexicon) {
  if (rows.empty()) return "课程里还没有字；请用“文件 → 新建”输入或粘贴要学的字";
  if (rows.size() > kMaxLessonRows)
    return "一课最多 " + std::to_string(kMaxLessonRows) + " 个字，现在有 " +
           std::to_string(rows.size()) + " 个；请分成几课";
  const std::vector<std::string> problems = CheckRows(rows, lexicon);
  const auto failing = std::count_if(problems.begin(), problems.end(),
                                     [](const std::string& p) { return !p.empty(); });
  if (failing == 0) return {};
  const auto first = std::find_if(problems.begin(), problems.end(),
                                  [](const std::string& p) { return !p.empty(); });
  return "有 " + std::to_string(failing) + " 行还不能保存。第 " +
         std::to_string(first - problems.begin() + 1) + " 行：" + *first;
}

std::string RowRemark(const LessonRow& row, const Lexicon& lexicon) {
  if (row.character.empty()) return {};
  if (!lexicon.Contains(row.character)) return "字库里没有这个字：请自己填写读音和四个词";
  if (!lexicon.IsReviewed(row.character)) return "建议的词还没有经人审读，请看一遍";
  return {};
}

}  // namespace shizi
