// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's own working folder, where the program keeps the user's copy
// of the character data, the working copy and the saved page when it is
// started from the desktop: $XDG_DATA_HOME/shizi, or ~/.local/share/shizi.
//
// Whoever can write in the folder, or own it, can swap the names the
// program writes through; so the program works only in a folder that is
// the user's own and that nobody else can write, and once it has checked
// the folder it reaches it only through the current folder it made of it,
// never again by its name.
#include <filesystem>
#include <optional>

namespace shizi {

// The folder named by the environment; XDG_DATA_HOME counts only when it is
// an absolute path. Nothing when neither it nor HOME says where it is.
// Either argument may be null (unset).
std::optional<std::filesystem::path> UserFolderPath(const char* xdgDataHome, const char* home);

struct UserFolderTrouble {
  enum class Kind {
    NoHome,          // no folder named by the environment
    CannotMake,      // `error`: the errno of the step that failed
    DanglingLink,    // a symbolic link to nothing where the folder belongs
    NotAFolder,      // a file (or a link to one) where the folder belongs
    NotOwned,        // the folder belongs to another user
    OthersCanWrite,  // its group or everybody may write in it
  };
  Kind kind;
  std::filesystem::path folder;
  int error = 0;
};

// Makes `folder` and whatever folders above it are missing, each 0700 as
// the XDG base directory specification asks (folders already there keep
// their modes), checks it, and makes it the current folder. Nothing on
// success; otherwise the current folder is unchanged.
std::optional<UserFolderTrouble> EnterUserFolder(const std::filesystem::path& folder);

}  // namespace shizi
