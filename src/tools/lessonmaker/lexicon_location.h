// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the maker finds the lexicon it suggests from: installed, in the
// shared data folder beside the character data; in a build, in the build's
// data folder.
#include <filesystem>

namespace shizi {

// The first of the two that exists; the installed one when neither does,
// so that the message about a missing lexicon names where it belongs.
std::filesystem::path DefaultLexiconFolder();

}  // namespace shizi
