// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's arguments: none for the specified start; the launcher adds
// the user's own folder; the user may ask for full screen or the classroom.
#include <optional>
#include <string>

#include "platform/toolkit/toolkit.h"

namespace shizi {

inline constexpr const char* kFullScreenOption = "--fullscreen";
inline constexpr const char* kClassroomOption = "--classroom";

struct StartOptions {
  std::optional<std::string> shippedData;  // --user-folder SHIPPED_SZ1_SYS
  ui::DisplayMode display = ui::DisplayMode::Window;
};

// Nothing when the arguments are not the program's: an unknown one, an
// option given twice, --user-folder without its file.
std::optional<StartOptions> ReadCommandLine(int argc, const char* const* argv);

// The line printed for arguments that are not the program's.
std::string UsageLine();

}  // namespace shizi
