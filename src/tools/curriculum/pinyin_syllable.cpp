// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/curriculum/pinyin_syllable.h"

#include "platform/text/text_codec.h"

namespace shizi {
namespace {

struct MarkedLetter {
  char32_t codePoint;
  char letter;  // 'v' stands for ü
  int tone;     // 0: no tone mark
};

// Pinyin letters as they come precomposed; the curriculum is typed with these.
constexpr MarkedLetter kMarkedLetters[] = {
    {U'ā', 'a', 1}, {U'á', 'a', 2}, {U'ǎ', 'a', 3}, {U'à', 'a', 4}, {U'ē', 'e', 1}, {U'é', 'e', 2},
    {U'ě', 'e', 3}, {U'è', 'e', 4}, {U'ī', 'i', 1}, {U'í', 'i', 2}, {U'ǐ', 'i', 3}, {U'ì', 'i', 4},
    {U'ō', 'o', 1}, {U'ó', 'o', 2}, {U'ǒ', 'o', 3}, {U'ò', 'o', 4}, {U'ū', 'u', 1}, {U'ú', 'u', 2},
    {U'ǔ', 'u', 3}, {U'ù', 'u', 4}, {U'ǖ', 'v', 1}, {U'ǘ', 'v', 2}, {U'ǚ', 'v', 3}, {U'ǜ', 'v', 4},
    {U'ü', 'v', 0}, {U'ḿ', 'm', 2}, {U'ń', 'n', 2}, {U'ň', 'n', 3}, {U'ǹ', 'n', 4},
};

// Combining marks, for text that arrives decomposed.
int ToneOfCombiningMark(char32_t c) {
  switch (c) {
    case 0x0304:
      return 1;  // macron
    case 0x0301:
      return 2;  // acute
    case 0x030C:
      return 3;  // caron
    case 0x0300:
      return 4;  // grave
    default:
      return 0;
  }
}
constexpr char32_t kCombiningDiaeresis = 0x0308;

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

}  // namespace

std::optional<std::string> NumberedSyllable(std::string_view marked) {
  auto decoded = Utf8ToCodePoints(marked);
  if (!decoded) return std::nullopt;
  std::u32string& text = *decoded;
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;

  std::string letters;
  int tone = 0;
  const auto setTone = [&tone](int t) {
    if (tone != 0) return false;
    tone = t;
    return true;
  };
  for (std::size_t i = start; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
    if (c >= U'a' && c <= U'z') {
      letters += static_cast<char>(c);
      continue;
    }
    if (c >= U'1' && c <= U'5' && i + 1 == text.size() && !letters.empty()) {
      if (!setTone(static_cast<int>(c - U'0'))) return std::nullopt;
      continue;
    }
    if (const int t = ToneOfCombiningMark(c); t != 0) {
      if (letters.empty() || !setTone(t)) return std::nullopt;
      continue;
    }
    if (c == kCombiningDiaeresis) {
      if (letters.empty() || letters.back() != 'u') return std::nullopt;
      letters.back() = 'v';
      continue;
    }
    bool known = false;
    for (const MarkedLetter& m : kMarkedLetters) {
      if (m.codePoint != c) continue;
      if (m.tone != 0 && !setTone(m.tone)) return std::nullopt;
      letters += m.letter;
      known = true;
      break;
    }
    if (!known) return std::nullopt;
  }
  if (letters.empty()) return std::nullopt;
  return letters + static_cast<char>('0' + (tone == 0 ? 5 : tone));
}

}  // namespace shizi
