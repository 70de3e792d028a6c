// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts written into the layouts in UTF-8 become the GBK the toolkit takes.
#include <string>
#include <string_view>

#include "platform/text/text_codec.h"

namespace shizi {

// Every text of our layouts has a GBK form; one without would show empty.
inline std::string LayoutText(std::string_view utf8) {
  return Utf8ToGbk(utf8).value_or(std::string{});
}

}  // namespace shizi
