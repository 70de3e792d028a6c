// SPDX-License-Identifier: GPL-3.0-or-later
// The real output closes its device after a quiet spell, so that an idle
// program does not run the device's thread every buffer, and opens it again
// for the next sound, which must then play whole. SDL's disk driver starts
// its file afresh at each opening.
#include <gtest/gtest.h>

#include <chrono>

#include "capture_file.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_probe.h"
#include "wav_bytes.h"

namespace shizi {
namespace {

using namespace std::chrono_literals;
using testing::Bytes;

TEST(AudioOutputAtRest, ClosesAfterAQuietSpellAndOpensAgainForTheNextSound) {
  const testing::DiskCapture capture;
  AudioOutput& output = AudioOutput::Instance();
  output.SetQuietSpell(50ms);
  ASSERT_TRUE(audio_probe::WaitForDevice().open);

  const Bytes startup = testing::Wav16(2, 22050, std::vector<std::int16_t>(2 * 2205, 321));
  output.PlayEmbeddedSound({startup.data(), startup.size()});
  EXPECT_TRUE(testing::CaptureFile(capture.path()).WaitForFrame(321, 321));
  ASSERT_TRUE(audio_probe::WaitForDeviceClosings(1, 30s)) << "the device stayed open in silence";

  // Recordings must stay valid until the program ends.
  static const Bytes& recording =
      *new Bytes(testing::Wav16(1, 22050, std::vector<std::int16_t>(2205, -654)));
  for (std::uint64_t closings = 2; closings <= 3; ++closings) {
    output.PlayRecording({recording.data(), recording.size()});
    EXPECT_TRUE(testing::CaptureFile(capture.path()).WaitForFrame(-654, -654))
        << "a recording handed in while the device was closed";
    EXPECT_TRUE(audio_probe::WaitForDeviceClosings(closings, 30s));
  }
}

}  // namespace
}  // namespace shizi
