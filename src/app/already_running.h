// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a start says when the user's program already runs in its folder and
// cannot be brought to the front: the program has not answered in time,
// or has no way to be asked.
#include <string>

namespace shizi {

// `folder` is the current folder.
std::string NotBroughtForwardMessage(const std::string& folder);

}  // namespace shizi
