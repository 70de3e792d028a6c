// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions between the program's code page (GBK, the byte strings of all
// texts) and the encodings of the outside world. Thread-safe: every call
// opens its own converter.
#include <optional>
#include <string>
#include <string_view>

namespace shizi {

// UTF-8 to GBK; nothing when some character has no GBK form or the input is
// not valid UTF-8.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// GBK to UTF-8 for display and dumps; a byte sequence that is not GBK
// becomes U+FFFD, so the result is always valid UTF-8.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 to code points; nothing when the input is not valid UTF-8.
std::optional<std::u32string> Utf8ToCodePoints(std::string_view utf8);

// UTF-16LE (2 bytes a unit) to GBK; characters GBK lacks become "?".
std::string Utf16LeToGbk(std::string_view utf16le);

}  // namespace shizi
