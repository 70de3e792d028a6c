// SPDX-License-Identifier: GPL-3.0-or-later
// Plays through the real output with SDL's disk driver, which writes every
// frame the device takes to a file.
#include <gtest/gtest.h>

#include "capture_file.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_probe.h"
#include "wav_bytes.h"

namespace shizi {
namespace {

using testing::Bytes;

std::vector<std::int16_t> Repeated(std::size_t frames, std::vector<std::int16_t> frame) {
  std::vector<std::int16_t> samples;
  for (std::size_t i = 0; i < frames; ++i)
    samples.insert(samples.end(), frame.begin(), frame.end());
  return samples;
}

TEST(AudioOutputOnDisk, EmbeddedSoundAndRecordingsReachTheDevice) {
  const testing::DiskCapture capture;
  AudioOutput& output = AudioOutput::Instance();

  // Outlasts everything below however slowly it runs: longer than the
  // test may take at all.
  Bytes startup = testing::Wav16(2, 22050, Repeated(90 * 22050, {1111, -2222}));
  output.PlayEmbeddedSound({startup.data(), startup.size()});
  std::fill(startup.begin(), startup.end(), 0);  // the output made its own copy

  const audio_probe::DeviceFacts facts = audio_probe::WaitForDevice();
  ASSERT_TRUE(facts.open);
  EXPECT_EQ(facts.driver, "disk");
  EXPECT_EQ(facts.rate, 22050);

  testing::CaptureFile file(capture.path());
  EXPECT_TRUE(file.WaitForFrame(1111, -2222));

  // Recordings must stay valid until the program ends.
  static const Bytes& first = *new Bytes(testing::Wav16(1, 22050, Repeated(22050, {777})));
  static const Bytes& second = *new Bytes(testing::Wav16(1, 11025, Repeated(11025, {-500})));
  output.PlayRecording({first.data(), first.size()});
  EXPECT_TRUE(file.WaitForFrame(1111 + 777, -2222 + 777))
      << "mono recording over the start-up sound";
  output.PlayRecording({second.data(), second.size()});
  // Resampling may move a steady level by a step or two.
  EXPECT_TRUE(file.WaitForFrame(1111 - 500, -2222 - 500, 4))
      << "converted recording replaces the first";
  const Bytes garbage(64, 'x');
  output.PlayRecording({garbage.data(), garbage.size()});
  EXPECT_TRUE(file.WaitForFrame(1111, -2222)) << "unplayable data: silence, start-up sound goes on";
}

}  // namespace
}  // namespace shizi
