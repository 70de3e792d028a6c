// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character data file's fields: the names of the ten fields of a
// character record, in the order the file holds them, in the page store
// (sz1.sys) and in the working copy (sz2.sys). The lesson reads the files
// by these names and shizi-store makes sz1.sys with them, so the two
// cannot disagree.
#include <array>
#include <string_view>

namespace shizi {

struct CharacterFieldName {
  std::string_view pageName;
  std::string_view workingName;
};

inline constexpr std::array<CharacterFieldName, 10> kCharacterFieldNames = {{
    {"a1", "a2"},
    {"b1", "b2"},
    {"c1", "c2"},
    {"d1", "d2"},
    {"e1", "e2"},
    {"f1", "f2"},
    {"g1", "g2"},
    {"h1", "h2"},
    {"i1", "i2"},
    {"j1", "j2"},
}};

}  // namespace shizi
