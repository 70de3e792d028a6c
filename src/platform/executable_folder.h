// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder of the running executable, where the files that stand beside
// the program (the sound bank, the stroke order file) are found.
#include <filesystem>
#include <string>

namespace shizi {

// With a trailing slash; empty when the system does not say.
inline std::string ExecutableFolder() {
  std::error_code error;
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe", error).string();
  const std::size_t slash = exe.rfind('/');
  if (error || slash == std::string::npos) return {};
  return exe.substr(0, slash + 1);
}

}  // namespace shizi
