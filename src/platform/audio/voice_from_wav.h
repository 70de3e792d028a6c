// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a WAV file image into a voice in the device format. Runs on the
// caller's thread, never in the audio callback, since a conversion may take
// a while.
#include <optional>

#include "platform/audio/pcm_voice.h"
#include "platform/byte_block.h"

namespace shizi {

inline constexpr int kDeviceRate = 22050;
inline constexpr int kDeviceChannels = 2;

enum class SampleHandling {
  // Samples already in the device's format are read where they lie (the
  // image must outlive the voice, or hold its owner, which the voice then
  // holds); others are converted into a buffer.
  BorrowWhenPossible,
  // The voice always owns its samples, so the image may go once this returns.
  AlwaysCopy,
};

// Nothing when the image is not a WAV or its format cannot be converted.
std::optional<PcmVoice> VoiceFromWav(ByteBlock image, SampleHandling handling);

}  // namespace shizi
