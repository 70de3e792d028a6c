// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One sound as the mixer plays it: 16-bit little-endian samples at the
// device rate, mono or stereo interleaved. The samples are either borrowed
// (a recording that its owner keeps valid, or that the voice keeps through
// `lender`) or owned by the voice itself (a copy or a conversion).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace shizi {

struct PcmVoice {
  const std::uint8_t* bytes = nullptr;
  std::size_t frames = 0;
  int channels = 2;                                  // 1 or 2
  std::size_t position = 0;                          // next frame to mix
  std::unique_ptr<std::vector<std::uint8_t>> owned;  // set when `bytes` points into it
  std::shared_ptr<const void> lender;                // keeps borrowed samples, when set

  bool Finished() const { return position >= frames; }
};

}  // namespace shizi
