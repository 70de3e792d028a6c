// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the maker finds what ships with the program: installed, the shared
// data folder (share/shizi) and the child program's private folder
// (lib/shizi) beside the folder of the maker's programs (bin); in a build,
// the build's data folder and the programs' own folder.
#include <filesystem>
#include <string_view>

namespace shizi {

// A file or folder of the shipped data (the lexicon, sz1.sys): the
// installed one, or the build's where only that exists, so that a message
// about a missing one names where it belongs.
std::filesystem::path SharedDataPath(std::string_view name);

// The child program, 快乐识字 itself.
std::filesystem::path ChildProgramPath();

}  // namespace shizi
