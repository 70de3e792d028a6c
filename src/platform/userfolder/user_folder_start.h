// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting in the user's own folder, as the launcher on the PATH and the
// desktop entry do. Whatever stands in the way stops the program with the
// fatal error box, which says what is wrong and what to do.
#include <filesystem>

namespace shizi {

// The option the launcher passes, followed by the shipped character data.
inline constexpr const char* kUserFolderOption = "--user-folder";

// Makes the folder named by the environment the current folder. Before the
// program claims the folder: nothing is written in it yet.
void EnterUserFolderOrStop();

// Puts the shipped character data in the current folder. After the claim,
// so that a second start never touches the data of the running program.
void UpdateShippedDataOrStop(const std::filesystem::path& shipped);

}  // namespace shizi
