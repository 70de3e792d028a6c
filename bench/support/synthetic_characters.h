// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Character data of any length for the benchmarks: ten GBK text fields of
// about the size of the curriculum's, the GB2312 characters in turn.
#include <string>

#include "platform/store/store_contents.h"

namespace shizi::bench {

// `suffix` names the fields: '1' as in sz1.sys, '2' as in the working copy.
inline StoreContents SyntheticCharacterData(int records, char suffix) {
  StoreContents contents;
  for (char letter = 'a'; letter <= 'j'; ++letter) {
    contents.fields.push_back({std::string{letter, suffix}, FieldType::Text});
  }
  for (int r = 0; r < records; ++r) {
    const int c = r % 6768;  // the GB2312 characters, then again
    const std::string character{static_cast<char>(0xB0 + c / 94), static_cast<char>(0xA1 + c % 94)};
    StoreRow row{character, std::string("pin") + std::to_string(r)};
    for (int word = 0; word < 4; ++word) row.push_back(character + character);
    for (int word = 0; word < 4; ++word) row.push_back(std::string("pinyin pinyin"));
    contents.rows.push_back(row);
  }
  return contents;
}

}  // namespace shizi::bench
