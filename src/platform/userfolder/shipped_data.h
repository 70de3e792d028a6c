// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character data shipped with the program, put into the user's own
// folder. A folder without sz1.sys gets the shipped file. When a new
// version ships new character data, the user's copy is brought up to date
// only if it is one the program put there; a lesson file of the user's own
// (or a link, a folder, anything but a plain file) is never replaced.
//
// What the program has put there is known by the SHA-256 of each version,
// one lowercase hexadecimal checksum a line, in ".shipped-sz1.sha256" beside
// it. Both files are replaced whole, never written through, so a full disk
// or a crash leaves each of them as it was or as it should be, and nothing
// beside them.
#include <filesystem>

namespace shizi {

inline constexpr const char* kShippedListFile = ".shipped-sz1.sha256";

// Works in the current folder. 0, or the errno of the write that failed.
// Shipped data that cannot be read is no failure here: the program then
// says at the first page that it has no character data.
int UpdateShippedData(const std::filesystem::path& shipped);

}  // namespace shizi
