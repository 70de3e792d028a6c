// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fatal error box says when the working copy cannot be made: the
// cause in words a parent or teacher can act on, and the folder it concerns.
#include <optional>
#include <string>
#include <string_view>

namespace shizi {

// `folder` is the current folder, `error` the errno of the failed write.
std::string WorkingCopyErrorMessage(const std::string& folder, int error);

// The name of the user that `file` in the current folder belongs to, when
// that is somebody else and the file is what refused the write (`error`):
// the folder is one this user may write, so only that user's copy is in the
// way (a shared folder where each may remove only their own files, or a
// copy that only its owner may open).
std::optional<std::string> OtherUsersFileInTheWay(std::string_view file, int error);

// The message for a working copy that another user's copy keeps from being
// made; `owner` as OtherUsersFileInTheWay gives it.
std::string OtherUsersWorkingCopyMessage(const std::string& folder, const std::string& owner);

}  // namespace shizi
