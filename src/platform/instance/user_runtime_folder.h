// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the programs of one user meet: a folder of the user's own that no
// other user can enter, so that nobody else can hold a user's claim on a
// working folder or answer in the running program's place. Working folders
// themselves may be shared, or belong to someone else; this folder never.
#include <filesystem>
#include <optional>

namespace shizi {

// "shizi" in `runtimeDir` ($XDG_RUNTIME_DIR, which a desktop session gives
// each user), or, where that is unset or not the user's own (a shell from
// su, a job from cron), "shizi-<uid>" in `sharedTemporary`. Made with mode
// 0700 when missing; a folder of that name that is a link or belongs to
// somebody else is never used. Nothing when neither place will do.
std::optional<std::filesystem::path> UserRuntimeFolder(
    const char* runtimeDir, const std::filesystem::path& sharedTemporary);

// The same from the environment, with /tmp as the shared place: every start
// of the user's must find the same folder, whatever TMPDIR says.
std::optional<std::filesystem::path> UserRuntimeFolder();

}  // namespace shizi
