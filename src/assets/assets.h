// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures, cursor frames and start-up sound carried inside the program,
// by asset name. Blocks are read-only and valid for the whole run; any thread
// may read them.
#include <string_view>

#include "assets/asset_names.h"  // asset::kMainBackground and the others
#include "platform/byte_block.h"

namespace shizi {

// The asset's bytes; an empty block for an asset the program does not carry
// (yet), which the toolkit draws as a plain placeholder and the audio output
// does not play.
ByteBlock AssetBytes(std::string_view name);

}  // namespace shizi
