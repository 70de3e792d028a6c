// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures, cursor frames and start-up sound carried inside the program,
// by asset name. Blocks are read-only and valid for the whole run; any thread
// may read them. Every picture and cursor frame is carried twice: as the
// windows show it, and drawn again at twice the size for scaled and sharp
// screens. The bytes stay in the program file until first read, so a set
// that is never asked for costs no memory.
#include <string_view>

#include "assets/asset_names.h"  // asset::kMainBackground and the others
#include "platform/byte_block.h"

namespace shizi {

enum class AssetScale {
  kSingle,  // the size the windows are laid out in
  kDouble,  // twice the width and height (cursor hotspots too)
};

// The asset's bytes; an empty block for an asset the program does not carry
// (yet), which the toolkit draws as a plain placeholder and the audio output
// does not play.
ByteBlock AssetBytes(std::string_view name);

// The asset's bytes at SCALE; an empty block when the asset does not come at
// that scale (the start-up sound, which has no size, comes only single).
ByteBlock AssetBytes(std::string_view name, AssetScale scale);

// The same asset at twice the size, for a block AssetBytes handed out at
// the single size (found by where its bytes are, not by comparing them);
// an empty block for any other bytes.
ByteBlock DoubleSizeOf(ByteBlock single);

}  // namespace shizi
