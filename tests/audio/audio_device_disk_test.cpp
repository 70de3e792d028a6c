// SPDX-License-Identifier: GPL-3.0-or-later
// Plays through the real output with SDL's disk driver, which writes every
// frame the device takes to a file.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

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

// What waits for a recording to end (the listening round) must hear of
// every end exactly once, however the recording ends.
TEST(AudioOutputOnDisk, TellsWhenEachRecordingStopsSounding) {
  const testing::DiskCapture capture;
  AudioOutput& output = AudioOutput::Instance();
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::string> ends;
  const auto noteEnd = [&](std::string name) {
    return [&, name] {
      std::lock_guard<std::mutex> hold(lock);
      ends.push_back(name);
      changed.notify_all();
    };
  };
  const auto endsSoFar = [&] {
    std::lock_guard<std::mutex> hold(lock);
    return ends;
  };

  // Far longer than the test; a tenth of a second.
  static const Bytes& longOne = *new Bytes(testing::Wav16(1, 22050, Repeated(90 * 22050, {300})));
  static const Bytes& shortOne = *new Bytes(testing::Wav16(1, 22050, Repeated(2205, {-300})));
  const Bytes garbage(64, 'x');
  output.PlayRecording({longOne.data(), longOne.size()}, noteEnd("long"));
  ASSERT_TRUE(audio_probe::WaitForDevice().open);
  EXPECT_TRUE(endsSoFar().empty()) << "told before it was cut off";
  output.PlayRecording({garbage.data(), garbage.size()}, noteEnd("garbage"));
  EXPECT_EQ(endsSoFar(), (std::vector<std::string>{"long", "garbage"}))
      << "cut off, and unplayable: told within the call";
  output.PlayRecording({shortOne.data(), shortOne.size()}, noteEnd("short"));
  std::unique_lock<std::mutex> hold(lock);
  EXPECT_TRUE(changed.wait_for(hold, std::chrono::seconds(30), [&] { return ends.size() == 3; }))
      << "played to its end";
  hold.unlock();
  EXPECT_EQ(endsSoFar().back(), "short");
}

}  // namespace
}  // namespace shizi
