// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Store names and field names are compared without regard to case. Names are
// GBK byte strings, whose trail bytes may fall in the ASCII letter range, so
// only single-byte characters are folded and double-byte characters are
// kept as they are.
#include <string>
#include <string_view>

namespace shizi {

std::string FoldNameCase(std::string_view name);

}  // namespace shizi
