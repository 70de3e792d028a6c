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
#include <chrono>
#include <functional>
#include <memory>

#include "platform/byte_block.h"

namespace shizi {

class AudioOutput {
 public:
  // The one output of the process; made on first use, never destroyed, so
  // threads still playing at program end never meet a released object.
  static AudioOutput& Instance();

  // Plays a complete WAV file image on the engine voice, stopping the
  // recording that voice still plays. The image must stay valid and
  // unchanged until the program ends or a later PlayRecording has returned.
  // Data that cannot be played gives silence. `ended`, when set, is called
  // once when the recording stops sounding: its last sample mixed for the
  // device, cut off by the next PlayRecording (inside that call), or at
  // once when it cannot be played. It runs on the audio thread or the
  // caller's, with no lock of the output held, and must return at once.
  void PlayRecording(ByteBlock wav, std::function<void()> ended = {});

  // Copies the samples of a WAV file image and plays them once on a stream
  // of their own; returns at once. A block that is not a playable WAV plays
  // nothing.
  void PlayEmbeddedSound(ByteBlock wav);

  // How long the device stays open after the last sound; 2 s unless set.
  // A new spell counts from the last sound.
  void SetQuietSpell(std::chrono::milliseconds spell);

  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

 private:
  AudioOutput();
  ~AudioOutput();
  struct Mixer;
  std::unique_ptr<Mixer> mixer_;
};

}  // namespace shizi
