// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the read-aloud engine needs of a loaded sound bank: for one character
// unit, the recording to play. Loaded once, then only read, by any number of
// speaking tasks at once without a lock.
#include <optional>
#include <string_view>

#include "platform/byte_block.h"

namespace shizi {

class RecordingLookup {
 public:
  virtual ~RecordingLookup() = default;
  // The data block of the recording-table entry named by the character
  // table's entry for `unitKey`. Nothing when either lookup finds nothing, a
  // null entry, or an entry without data; an empty block (m_dSize below 1)
  // is a data block all the same and comes back empty.
  virtual std::optional<ByteBlock> RecordingFor(std::string_view unitKey) const = 0;
};

}  // namespace shizi
