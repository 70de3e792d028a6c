// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved page: the record number of the first character of the page a
// child wants to come back to, kept in a small file in the current folder
// beside the working copy. The character data itself is never written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shizi {

inline constexpr std::string_view kSavedPageFile = "saved-page.txt";

// Replaces the file as a whole (temporary file, sync, rename): a crash or a
// failure leaves the old saved page or the new one, never half of either.
// `error` gets the errno of a failure.
bool WriteSavedPage(std::int64_t firstRecord, int* error = nullptr);

// The saved record number, 1 or more. A missing, unreadable, damaged or
// foreign file gives nothing, and so does one that belongs to another
// user: whatever is there, it is never an error.
std::optional<std::int64_t> ReadSavedPage();

// What the user is told when the page could not be saved in `folder`: why,
// and that the page saved before is still there when it is.
std::string SavePageFailureMessage(const std::string& folder, int error, bool earlierPageKept);

}  // namespace shizi
