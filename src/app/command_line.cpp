// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <string_view>

#include "platform/userfolder/user_folder_start.h"

namespace shizi {

std::optional<StartOptions> ReadCommandLine(int argc, const char* const* argv) {
  StartOptions options;
  bool displayGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == kUserFolderOption) {
      if (options.shippedData || i + 1 >= argc) return std::nullopt;
      options.shippedData = argv[++i];
    } else if (argument == kFullScreenOption || argument == kClassroomOption) {
      // The classroom is full screen already; both at once is no mistake.
      const ui::DisplayMode asked =
          argument == kClassroomOption ? ui::DisplayMode::Classroom : ui::DisplayMode::FullScreen;
      if (displayGiven && options.display == asked) return std::nullopt;
      if (options.display != ui::DisplayMode::Classroom) options.display = asked;
      displayGiven = true;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

std::string UsageLine() {
  return std::string("usage: shizi [") + kFullScreenOption + " | " + kClassroomOption + "] [" +
         kUserFolderOption + " SHIPPED_SZ1_SYS]";
}

}  // namespace shizi
