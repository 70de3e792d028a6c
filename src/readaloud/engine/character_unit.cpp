// SPDX-License-Identifier: GPL-3.0-or-later
#include "readaloud/engine/character_unit.h"

namespace shizi {

std::string CutCharacterUnit(std::string_view& rest) {
  const unsigned char first = static_cast<unsigned char>(rest.front());
  if (first >= 0x80) {
    const std::size_t length = rest.size() >= 2 ? 2 : 1;
    std::string unit(rest.substr(0, length));
    rest.remove_prefix(length);
    return unit;
  }
  rest.remove_prefix(1);
  // Only the 26 ASCII capitals: no locale may widen this.
  const char key = first >= 'A' && first <= 'Z' ? static_cast<char>(first - 'A' + 'a')
                                                : static_cast<char>(first);
  return std::string(1, key);
}

}  // namespace shizi
