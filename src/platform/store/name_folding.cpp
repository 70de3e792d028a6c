// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/name_folding.h"

namespace shizi {

std::string FoldNameCase(std::string_view name) {
  std::string folded(name);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto byte = static_cast<unsigned char>(folded[i]);
    if (byte >= 0x81 && byte <= 0xFE && i + 1 < folded.size()) {
      ++i;  // lead byte of a double-byte character: its trail byte is no letter
    } else if (byte >= 'A' && byte <= 'Z') {
      folded[i] = static_cast<char>(byte - 'A' + 'a');
    }
  }
  return folded;
}

}  // namespace shizi
