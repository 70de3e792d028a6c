// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name a recording goes by: a pinyin syllable in numbered form, lower
// case, ü written v, tone digit 1-4 at the end and 5 for the neutral tone
// ("zhǎng" -> "zhang3", "lǜ" -> "lv4", "de" -> "de5"). Human recordings
// replace synthesised ones under the same names, so this rule must not drift.
#include <optional>
#include <string>
#include <string_view>

namespace shizi {

// `marked` is one syllable in UTF-8 with a tone mark (precomposed or
// combining) or none for the neutral tone; a syllable already in numbered
// form ("lv4", "lü4") is taken as it stands. Surrounding blanks are ignored.
// Nothing when the text is not one syllable (other letters, two tone marks,
// a diaeresis not on u, several words).
std::optional<std::string> NumberedSyllable(std::string_view marked);

}  // namespace shizi
