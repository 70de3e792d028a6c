// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ten fields of a character record: their names in the page store
// (sz1.sys) and in the working copy (sz2.sys), and the main window label
// each detail is shown in.
#include <array>
#include <span>
#include <string_view>

#include "characterdata/character_field_names.h"
#include "screens/main_window_names.h"

namespace shizi {

struct CharacterField : CharacterFieldName {
  std::string_view label;  // empty for the character, which the plank shows
};

inline constexpr std::array<CharacterField, 10> kCharacterFields = {{
    {kCharacterFieldNames[0], {}},
    {kCharacterFieldNames[1], main_window::kPinyinLabel},
    {kCharacterFieldNames[2], main_window::kWordLabels[0]},
    {kCharacterFieldNames[3], main_window::kWordLabels[1]},
    {kCharacterFieldNames[4], main_window::kWordLabels[2]},
    {kCharacterFieldNames[5], main_window::kWordLabels[3]},
    {kCharacterFieldNames[6], main_window::kWordPinyinLabels[0]},
    {kCharacterFieldNames[7], main_window::kWordPinyinLabels[1]},
    {kCharacterFieldNames[8], main_window::kWordPinyinLabels[2]},
    {kCharacterFieldNames[9], main_window::kWordPinyinLabels[3]},
}};

inline constexpr const CharacterField& kCharacterField = kCharacterFields[0];
// In the order a match fills them.
inline constexpr std::span<const CharacterField> kDetailFields{kCharacterFields.begin() + 1,
                                                               kCharacterFields.end()};

}  // namespace shizi
