// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/program_locations.h"

#include "platform/executable_folder.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

fs::path FirstThere(const fs::path& installed, const fs::path& built) {
  std::error_code error;
  if (!fs::exists(installed, error) && fs::exists(built, error)) return built.lexically_normal();
  return installed.lexically_normal();
}

}  // namespace

fs::path SharedDataPath(std::string_view name) {
  const fs::path programs = ExecutableFolder();
  return FirstThere(programs / "../share/shizi" / name, programs / "../data" / name);
}

fs::path ChildProgramPath() {
  const fs::path programs = ExecutableFolder();
  return FirstThere(programs / "../lib/shizi/shizi", programs / "shizi");
}

}  // namespace shizi
