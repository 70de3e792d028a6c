// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pinyin as a lesson writes it: syllables of Mandarin separated by single
// spaces, each with its tone mark on the vowel that carries it ("xiǎo",
// "guì", "liú") or no mark for the neutral tone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shizi {

struct Syllable {
  std::string letters;  // toneless, lower case, ü written v
  int tone = 0;         // 1 to 4; 0 for the neutral tone
  friend bool operator==(const Syllable&, const Syllable&) = default;
};

// Nothing when `marked` is not one syllable of Mandarin with its tone mark
// where it belongs; `why` then says, in Chinese, what is wrong.
std::optional<Syllable> ReadSyllable(std::string_view marked, std::string* why = nullptr);

// The syllable written as a lesson writes it ("zhang", 3 -> "zhǎng").
std::string MarkedSyllable(const Syllable& syllable);

// The syllables of a word's pinyin, split at spaces.
std::vector<std::string> SplitSyllables(std::string_view pinyin);

// 一 said yi or 不 said bu, in a tone: the characters whose tone in a word
// is the spoken one rather than their reading's.
bool IsYiOrBuInAnyTone(char32_t character, const Syllable& syllable);

// The tone that 一 or 不 at position `k` of the word `chars` is spoken in,
// as first-grade textbooks print it; `syllables` are the word's, one a
// character.
int SpokenToneOfYiOrBu(std::u32string_view chars, const std::vector<Syllable>& syllables,
                       std::size_t k);

}  // namespace shizi
