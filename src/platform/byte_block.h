// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read-only view of bytes that someone else owns (an embedded asset, a
// recording in the sound bank). Valid for as long as its owner says, or,
// when the view holds a share of its owner (`keeper`), for as long as the
// view or a copy of it lives: whoever keeps such a view, a voice playing a
// recording of the mapped sound bank say, keeps the bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace shizi {

struct ByteBlock {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::shared_ptr<const void> keeper;  // null: the owner keeps the bytes

  bool empty() const { return size == 0; }
  std::string_view view() const { return {reinterpret_cast<const char*>(data), size}; }
  friend bool operator==(const ByteBlock& a, const ByteBlock& b) {
    return a.data == b.data && a.size == b.size;
  }
};

}  // namespace shizi
