// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fatal error box says when the working copy cannot be made: the
// cause in words a parent or teacher can act on, and the folder it concerns.
#include <string>

namespace shizi {

// `folder` is the current folder, `error` the errno of the failed write.
std::string WorkingCopyErrorMessage(const std::string& folder, int error);

}  // namespace shizi
