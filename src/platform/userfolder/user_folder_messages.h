// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fatal error box says when the user's own folder cannot be used:
// the cause in words a parent or teacher can act on, the folder it
// concerns, and what to do.
#include <filesystem>
#include <string>

#include "platform/userfolder/user_folder.h"

namespace shizi {

std::string UserFolderMessage(const UserFolderTrouble& trouble);

// `error`: the errno of the failed write of the character data into the
// current folder `folder`.
std::string ShippedDataMessage(const std::filesystem::path& folder, int error);

}  // namespace shizi
