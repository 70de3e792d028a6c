// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the output with SDL's own choice of driver. On a machine without a
// sound card the output falls back to a driver that plays into nothing at
// the device's pace, so recordings still start and end in time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio_output.h"
#include "platform/audio/audio_probe.h"
#include "wav_bytes.h"

namespace shizi {
namespace {

TEST(AudioOutputFallback, AlwaysHasADeviceThatTakesSamples) {
  unsetenv("SDL_AUDIODRIVER");
  const audio_probe::DeviceFacts facts = audio_probe::WaitForDevice();
  ASSERT_TRUE(facts.open);
  EXPECT_GT(facts.bufferFrames, 0);

  static const testing::Bytes& recording =
      *new testing::Bytes(testing::Wav16(1, 22050, std::vector<std::int16_t>(2205, 100)));
  const std::uint64_t before = audio_probe::LatestEngineVoiceStart().count;
  AudioOutput::Instance().PlayRecording({recording.data(), recording.size()});
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (audio_probe::LatestEngineVoiceStart().count == before &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_GT(audio_probe::LatestEngineVoiceStart().count, before) << "driver " << facts.driver;
}

}  // namespace
}  // namespace shizi
