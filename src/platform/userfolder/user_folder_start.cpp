// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/userfolder/user_folder_start.h"

#include <cstdlib>
#include <optional>

#include "platform/fatal/fatal.h"
#include "platform/userfolder/shipped_data.h"
#include "platform/userfolder/user_folder.h"
#include "platform/userfolder/user_folder_messages.h"

namespace shizi {

void EnterUserFolderOrStop() {
  const std::optional<std::filesystem::path> folder =
      UserFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  const std::optional<UserFolderTrouble> trouble =
      folder ? EnterUserFolder(*folder)
             : UserFolderTrouble{.kind = UserFolderTrouble::Kind::NoHome, .folder = {}};
  if (trouble) RaiseFatal(0, UserFolderMessage(*trouble));
}

void UpdateShippedDataOrStop(const std::filesystem::path& shipped) {
  if (const int error = UpdateShippedData(shipped)) {
    std::error_code ignored;
    RaiseFatal(0, ShippedDataMessage(std::filesystem::current_path(ignored), error));
  }
}

}  // namespace shizi
