// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's recordings play on the program's audio output: the output
// knows nothing of the engine, and the program binds the two here.
#include <utility>

#include "platform/audio/audio_output.h"
#include "readaloud/recording_player.h"

namespace shizi {

// Never destroyed, like the output: a speaking task may still play at
// program end.
inline RecordingPlayer& OutputRecordingPlayer() {
  struct OnOutput final : RecordingPlayer {
    void PlayRecording(ByteBlock wav, RecordingEnded ended) override {
      AudioOutput::Instance().PlayRecording(wav, std::move(ended));
    }
  };
  static RecordingPlayer* const player = new OnOutput;
  return *player;
}

}  // namespace shizi
