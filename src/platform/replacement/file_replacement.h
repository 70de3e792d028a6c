// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replacing a file so that it is always either wholly old or wholly new: the
// bytes go to a temporary file beside it, which is synced, locked and
// renamed over the target; the folder is synced after. A crash at any
// moment leaves the old file or the new one (and at worst a stray
// temporary file named "<target>.tmp-" and six letters or digits, which the
// next replacement of that target removes). The target's name itself is
// replaced: a symbolic link there is replaced, never followed. The new file
// gets the mode a plain creation would give (0666 less the umask).
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/replacement/file_lock.h"

namespace shizi {

enum class TargetLock {
  // The caller holds no lock on the target: a target that another opener
  // holds locked is left alone and the replacement fails.
  Check,
  // The caller holds the target locked itself (a store rewriting its own
  // file); the new file is locked before it takes the name, so the name
  // stays locked throughout.
  HeldByCaller,
};

// The exclusive lock on the new file, or nothing when the target was left
// as it was; `error` then gets the errno of the step that failed
// (EWOULDBLOCK: another opener holds the target).
std::optional<FileLock> ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                                    TargetLock targetLock, int* error = nullptr);

}  // namespace shizi
