// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The characters a lesson is made of, taken from text a person typed or
// pasted: every Han character in the order it first appears.
#include <string>
#include <string_view>
#include <vector>

namespace shizi {

struct HanCharacters {
  std::vector<std::string> characters;  // each one character, UTF-8
  // What was left out, in Chinese, for the person to read ("" when
  // nothing was): repeats and everything that is not a Han character.
  std::string droppedNote;
};

bool IsHanCharacter(char32_t c);

// Text that is not UTF-8 yields no characters and a note saying so.
HanCharacters TakeHanCharacters(std::string_view utf8);

// A code point as UTF-8.
std::string Utf8Of(char32_t c);

}  // namespace shizi
