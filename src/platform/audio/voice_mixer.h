// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mixing core of the audio output, without any device: one engine
// voice, which each new engine request replaces, and any number of
// embedded-sound streams, which nothing cuts off. Voices are added with
// saturation into 16-bit stereo frames.
//
// Not thread-safe by itself: the output holds its lock around every call.
// The calls that take a voice out hand it back to the caller, so that its
// buffer is freed after the lock is let go, never inside the audio callback.
#include <cstdint>
#include <vector>

#include "platform/audio/pcm_voice.h"

namespace shizi {

class VoiceMixer {
 public:
  // Returns the engine voice that was playing (or had ended).
  PcmVoice ReplaceEngineVoice(PcmVoice voice);
  // Returns the streams that have played to their end.
  std::vector<PcmVoice> AddStream(PcmVoice stream);

  // Fills `frames` interleaved stereo frames and moves every voice on.
  void Mix(std::int16_t* out, int frames);

  // True when no voice has anything left to play.
  bool Silent() const;

  // True once the engine voice has nothing left to play.
  bool EngineVoiceFinished() const { return engine_.Finished(); }

  // How many engine voices have had their first frame mixed.
  std::uint64_t EngineVoicesStarted() const { return engineVoicesStarted_; }

 private:
  PcmVoice engine_;
  std::vector<PcmVoice> streams_;
  std::uint64_t engineVoicesStarted_ = 0;
};

}  // namespace shizi
