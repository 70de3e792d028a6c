// SPDX-License-Identifier: GPL-3.0-or-later
// A driver that starts but cannot open a device (here SDL's disk driver
// told to write into a folder that does not exist, as ALSA on a machine
// without a sound card) makes the output fall back to a driver that plays
// into nothing at the device's pace, so recordings still start and end in
// time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/audio/audio_output.h"
#include "platform/audio/audio_probe.h"
#include "wav_bytes.h"

namespace shizi {
namespace {

TEST(AudioOutputFallback, ADriverThatCannotOpenFallsBackToOneThatTakesSamples) {
  const std::string unwritable =
      ::testing::TempDir() + "shizi-no-such-folder-" + std::to_string(getpid()) + "/capture.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", unwritable.c_str(), 1);
  const audio_probe::DeviceFacts facts = audio_probe::WaitForDevice();
  ASSERT_TRUE(facts.open);
  EXPECT_EQ(facts.driver, "dummy");
  EXPECT_GT(facts.bufferFrames, 0);

  static const testing::Bytes& recording =
      *new testing::Bytes(testing::Wav16(1, 22050, std::vector<std::int16_t>(2205, 100)));
  const std::uint64_t before = audio_probe::LatestEngineVoiceStart().count;
  AudioOutput::Instance().PlayRecording({recording.data(), recording.size()});
  // Polls: the output tells of a start only through the probe.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (audio_probe::LatestEngineVoiceStart().count == before &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_GT(audio_probe::LatestEngineVoiceStart().count, before) << "driver " << facts.driver;
}

}  // namespace
}  // namespace shizi
