// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the read-aloud engine needs of the sound output: playing one
// recording. The program's audio output implements it; tests give their own.
#include <functional>

#include "platform/byte_block.h"

namespace shizi {

// Called once when a recording stops sounding: played to its end, cut off
// by a later recording, or not playable at all. It may come on any thread
// (the player's own, or inside the later PlayRecording that cut it off) and
// must only take note, never play.
using RecordingEnded = std::function<void()>;

class RecordingPlayer {
 public:
  virtual ~RecordingPlayer() = default;
  // Plays a complete WAV file image, which stays valid and unchanged until
  // the program ends or until a later PlayRecording has returned (after
  // that the image is no longer read); an image that holds its owner
  // (ByteBlock::keeper) is held for as long as it plays. Data that cannot be
  // played gives silence. `ended` may be empty.
  virtual void PlayRecording(ByteBlock wav, RecordingEnded ended) = 0;
};

}  // namespace shizi
