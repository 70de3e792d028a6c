// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's sound: one output device (22,050 Hz, 16-bit, stereo),
// opened once, fed by a small mixer of our own with two kinds of voices:
//  - the engine voice: one recording at a time; a new engine request stops
//    the recording the engine is still playing;
//  - embedded-sound streams (the start-up sound), which engine requests
//    never cut off.
// Without a usable device everything is silent and nothing is reported.
// Calls never wait for the device; any thread may call.
#include <memory>

#include "platform/byte_block.h"
#include "readaloud/recording_player.h"

namespace shizi {

class AudioOutput : public RecordingPlayer {
 public:
  // The one output of the process; made on first use, never destroyed, so
  // threads still playing at program end never meet a released object.
  static AudioOutput& Instance();

  void PlayRecording(ByteBlock wav) override;

  // Copies the samples of a WAV file image and plays them once on a stream
  // of their own; returns at once. A block that is not a playable WAV plays
  // nothing.
  void PlayEmbeddedSound(ByteBlock wav);

  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

 private:
  AudioOutput();
  ~AudioOutput();
  struct Mixer;
  std::unique_ptr<Mixer> mixer_;
};

}  // namespace shizi
