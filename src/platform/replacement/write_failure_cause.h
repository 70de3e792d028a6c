// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file could not be written, in words a parent or teacher can act on:
// the child program's error boxes and the lesson maker's messages say it
// alike.
#include <string>
#include <string_view>

namespace shizi {

// Why `file` could not be written in its folder, from the errno of the
// failed step.
std::string WriteFailureCause(int error, std::string_view file);

}  // namespace shizi
