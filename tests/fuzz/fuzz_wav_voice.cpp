// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the WAV chunk walk and the conversion it feeds: a
// recording from the sound bank becomes a voice in the device format.
// Besides crashes, leaks and undefined behaviour it stops when a voice's
// samples lie outside what it points into.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/voice_from_wav.h"
#include "platform/audio/wav_image.h"

namespace {

using namespace shizi;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "WAV invariant broken: %s\n", what);
  std::abort();
}

// Reads every sample, as the mixer would.
void Play(const PcmVoice& voice) {
  Check(voice.channels == 1 || voice.channels == 2, "a voice the mixer cannot play");
  volatile std::uint8_t sum = 0;
  for (std::size_t i = 0; i < voice.frames * 2u * voice.channels; ++i) sum = sum + voice.bytes[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ByteBlock image{data, size};
  if (std::optional<WavImage> wav = ReadWavImage(image)) {
    Check(wav->samples.size == 0 ||
              (wav->samples.data >= data && wav->samples.data + wav->samples.size <= data + size),
          "samples outside the image");
  }
  for (SampleHandling handling : {SampleHandling::BorrowWhenPossible, SampleHandling::AlwaysCopy}) {
    std::optional<PcmVoice> voice = VoiceFromWav(image, handling);
    if (!voice) continue;
    Play(*voice);
    if (handling == SampleHandling::AlwaysCopy)
      Check(voice->owned != nullptr, "a copy that borrows");
  }
  return 0;
}
