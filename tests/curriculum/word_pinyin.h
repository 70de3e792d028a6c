// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the data files write a word's pinyin, for the tests that check them:
// one syllable a character, parted by single spaces, tone marks on the
// right vowel, the neutral tone unmarked, and 一 and 不 in the tone that is
// spoken. Each check returns an empty text when the word passes, else what is
// wrong, in words a reviewer can act on.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shizi::word_pinyin {

// The syllables of a pinyin text, as spaces part them; two spaces in a row
// make an empty one.
std::vector<std::string> Syllables(std::string_view text);

// The characters of a UTF-8 text; none when it is not UTF-8.
std::u32string Characters(std::string_view text);

// A syllable in numbered form, as the recordings are named ("cháng" ->
// "chang2", "ba" -> "ba5"); empty when it is not one syllable.
std::string Numbered(const std::string& syllable);

// The syllable's letters without its tone, ü written v.
std::string Toneless(const std::string& syllable);

// 1 to 4 for a marked syllable, 0 for a neutral one.
int ToneOf(const std::string& syllable);

// Whether the syllable is 一 or 不 in any of their marked tones.
bool IsYiOrBuInAnyTone(char32_t character, const std::string& syllable);

// How a word says 一 (yī) or 不 (bù) at position k, as first-grade textbooks
// print it: yí / bú before a fourth tone, yì before the others; 一 stays yī
// at the end, after another number or 第, and in the month 一月.
std::string SpokenSandhi(const std::u32string& chars, const std::vector<std::string>& syllables,
                         std::size_t k);

// Every syllable of the text is lowercase pinyin letters with at most one
// tone mark, and no syllable is empty.
std::string PinyinTextProblem(const std::string& text);

// The word has one syllable a character.
std::string SyllableCountProblem(const std::string& word, const std::string& pinyin);

// Wherever the word holds the character, its syllable is the reading, the
// reading said lightly (爸爸 bà ba; `light` counts these), or, for 一 and 不,
// any of their tones (SandhiProblem checks which).
std::string CharacterSyllableProblem(const std::string& character, const std::string& reading,
                                     const std::string& word, const std::string& pinyin,
                                     int* light = nullptr);

// 一 and 不 in the word carry the tone that is spoken.
std::string SandhiProblem(const std::string& word, const std::string& pinyin);

}  // namespace shizi::word_pinyin
