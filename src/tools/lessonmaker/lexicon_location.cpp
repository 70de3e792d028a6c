// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/lexicon_location.h"

#include "platform/executable_folder.h"

namespace shizi {

// Looks for the lexicon relative to the folder of the running program. From /usr/bin the installed
// candidate becomes /usr/share/shizi/lexicon, because lexically_normal folds the ".." away as
// text, even for a folder that does not exist.
std::filesystem::path DefaultLexiconFolder() {
  const std::filesystem::path programs = ExecutableFolder();
  const std::filesystem::path installed = programs / "../share/shizi/lexicon";
  const std::filesystem::path built = programs / "../data/lexicon";
  std::error_code error;
  if (!std::filesystem::is_directory(installed, error) &&
      std::filesystem::is_directory(built, error))
    return built.lexically_normal();
  return installed.lexically_normal();
}

}  // namespace shizi
