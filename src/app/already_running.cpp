// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/already_running.h"

namespace shizi {

std::string NotBroughtForwardMessage(const std::string& folder) {
  return "快乐识字已经在文件夹“" + folder +
         "”中运行，但它没有回应，无法把它的窗口调到前面。请找到已经打开的快乐识字窗口；"
         "如果它一直没有反应，请关闭它后再启动。";
}

}  // namespace shizi
