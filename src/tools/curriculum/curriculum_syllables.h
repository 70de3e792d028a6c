// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recordings curriculum files need: the numbered syllable of the reading
// on every line, as the recordings are named (pinyin_syllable.h).
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace shizi {

// Each syllable once, sorted. Nothing when a file cannot be read or the
// second field of a line is not one syllable; `error` then says which.
std::optional<std::set<std::string>> CurriculumSyllables(const std::vector<std::string>& files,
                                                         std::string* error);

}  // namespace shizi
