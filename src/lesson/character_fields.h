// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ten fields of a character record: their names in the page store
// (sz1.sys), their names in the working copy (sz2.sys), and the main window
// label each detail is shown in.
#include <array>
#include <span>
#include <string_view>

#include "screens/main_window_names.h"

namespace shizi {

struct CharacterField {
  std::string_view pageName;
  std::string_view workingName;
  std::string_view label;  // empty for the character, which the plank shows
};

inline constexpr std::array<CharacterField, 10> kCharacterFields = {{
    {"a1", "a2", {}},
    {"b1", "b2", main_window::kPinyinLabel},
    {"c1", "c2", main_window::kWordLabels[0]},
    {"d1", "d2", main_window::kWordLabels[1]},
    {"e1", "e2", main_window::kWordLabels[2]},
    {"f1", "f2", main_window::kWordLabels[3]},
    {"g1", "g2", main_window::kWordPinyinLabels[0]},
    {"h1", "h2", main_window::kWordPinyinLabels[1]},
    {"i1", "i2", main_window::kWordPinyinLabels[2]},
    {"j1", "j2", main_window::kWordPinyinLabels[3]},
}};

inline constexpr const CharacterField& kCharacterField = kCharacterFields[0];
// In the order a match fills them.
inline constexpr std::span<const CharacterField> kDetailFields{kCharacterFields.begin() + 1,
                                                               kCharacterFields.end()};

}  // namespace shizi
