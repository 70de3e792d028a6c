// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `shizi-store dump FILE`: a first line naming the fields ("name:text" or
// "name:int", tab-separated), then one line a record, texts as UTF-8.
#include <iosfwd>
#include <string>

namespace shizi {

// The exit status: 0, or 1 after a message on `errors`.
int RunStoreDump(const std::string& path, std::ostream& out, std::ostream& errors);

}  // namespace shizi
