// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_pinyin.h"

#include "platform/text/text_codec.h"
#include "tools/curriculum/pinyin_syllable.h"
#include "tools/lessonmaker/pinyin_rules.h"

namespace shizi::word_pinyin {

std::vector<std::string> Syllables(std::string_view text) {
  std::vector<std::string> syllables;
  for (std::size_t space; (space = text.find(' ')) != std::string_view::npos;) {
    syllables.emplace_back(text.substr(0, space));
    text.remove_prefix(space + 1);
  }
  syllables.emplace_back(text);
  return syllables;
}

std::u32string Characters(std::string_view text) {
  return Utf8ToCodePoints(text).value_or(std::u32string());
}

std::string Numbered(const std::string& syllable) {
  return NumberedSyllable(syllable).value_or(std::string());
}

std::string Toneless(const std::string& syllable) {
  std::string numbered = Numbered(syllable);
  if (!numbered.empty()) numbered.pop_back();
  return numbered;
}

int ToneOf(const std::string& syllable) {
  const std::string numbered = Numbered(syllable);
  return numbered.empty() || numbered.back() == '5' ? 0 : numbered.back() - '0';
}

// A syllable as the maker's rules read it; one they cannot read counts as
// toneless, which for the spoken tones is what a syllable without a mark is.
shizi::Syllable Read(const std::string& syllable) {
  return shizi::ReadSyllable(syllable).value_or(shizi::Syllable{});
}

bool IsYiOrBuInAnyTone(char32_t character, const std::string& syllable) {
  return shizi::IsYiOrBuInAnyTone(character, Read(syllable));
}

// The maker checks typed words by the same rule.
std::string SpokenSandhi(const std::u32string& chars, const std::vector<std::string>& syllables,
                         std::size_t k) {
  std::vector<shizi::Syllable> read;
  for (const std::string& syllable : syllables) read.push_back(Read(syllable));
  return shizi::MarkedSyllable(
      {chars[k] == U'一' ? "yi" : "bu", shizi::SpokenToneOfYiOrBu(chars, read, k)});
}

namespace {

constexpr std::u32string_view kPlain = U"aeiouü";
constexpr std::u32string_view kMarked = U"āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜ";

// Where the tone mark goes: on a, else on e, else on the o of ou, else on the
// last vowel (guì, liù, xué); a syllable without a vowel (ń) carries it on
// its consonant.
bool MarkOnTheRightLetter(const std::u32string& letters) {
  std::size_t mark = std::u32string::npos;
  std::u32string plain;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const std::size_t at = kMarked.find(letters[i]);
    if (at != std::u32string_view::npos) mark = i;
    plain += at == std::u32string_view::npos ? letters[i] : kPlain[at / 4];
  }
  if (mark == std::u32string::npos) return true;
  std::size_t right = plain.find(U'a');
  if (right == std::u32string::npos) right = plain.find(U'e');
  if (right == std::u32string::npos) {
    const std::size_t ou = plain.find(U"ou");
    right = ou != std::u32string::npos ? ou : plain.find_last_of(kPlain);
  }
  return right == mark;
}

}  // namespace

std::string PinyinTextProblem(const std::string& text) {
  constexpr std::u32string_view kLetters = U"abcdefghijklmnopqrstuvwxyzüāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜ";
  for (const std::string& syllable : Syllables(text)) {
    if (syllable.empty()) return "'" + text + "' has an empty syllable";
    const std::u32string letters = Characters(syllable);
    if (letters.empty() || letters.find_first_not_of(kLetters) != std::u32string::npos)
      return "'" + text + "' holds '" + syllable + "', not only pinyin letters";
    // Of these letters, only a second tone mark or a mark on the wrong vowel
    // keeps it from being one syllable.
    if (Numbered(syllable).empty()) return "'" + syllable + "' is not one syllable";
    if (!MarkOnTheRightLetter(letters))
      return "'" + syllable + "' has its tone mark on the wrong vowel";
  }
  return {};
}

std::string SyllableCountProblem(const std::string& word, const std::string& pinyin) {
  const std::size_t chars = Characters(word).size();
  const std::size_t syllables = Syllables(pinyin).size();
  if (chars == syllables) return {};
  return word + " has " + std::to_string(chars) + " characters but '" + pinyin + "'";
}

std::string CharacterSyllableProblem(const std::string& character, const std::string& reading,
                                     const std::string& word, const std::string& pinyin,
                                     int* light) {
  const std::u32string own = Characters(character);
  const std::u32string chars = Characters(word);
  const std::vector<std::string> syllables = Syllables(pinyin);
  if (own.size() != 1 || chars.size() != syllables.size()) return {};  // reported elsewhere
  for (std::size_t k = 0; k < chars.size(); ++k) {
    if (chars[k] != own[0] || syllables[k] == reading) continue;
    if (IsYiOrBuInAnyTone(own[0], reading) && IsYiOrBuInAnyTone(chars[k], syllables[k])) continue;
    // The same letters without a mark: the neutral tone.
    if (!Toneless(reading).empty() && Numbered(syllables[k]) == Toneless(reading) + "5") {
      if (light) ++*light;
      continue;
    }
    return word + " says " + character + " as " + syllables[k] + ", not " + reading;
  }
  return {};
}

std::string SandhiProblem(const std::string& word, const std::string& pinyin) {
  const std::u32string chars = Characters(word);
  const std::vector<std::string> syllables = Syllables(pinyin);
  if (chars.size() != syllables.size()) return {};  // reported by SyllableCountProblem
  for (std::size_t k = 0; k < chars.size(); ++k) {
    if (!IsYiOrBuInAnyTone(chars[k], syllables[k])) continue;
    const std::string spoken = SpokenSandhi(chars, syllables, k);
    if (syllables[k] != spoken)
      return word + " says " + (chars[k] == U'一' ? "一" : "不") + " as " + syllables[k] +
             ", spoken " + spoken;
  }
  return {};
}

}  // namespace shizi::word_pinyin
