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

}  // namespace shizi
