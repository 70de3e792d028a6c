// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/voice_from_wav.h"
#include "wav_bytes.h"

namespace shizi {
namespace {

using testing::Bytes;

// A voice that owns `frames` frames of a constant value.
PcmVoice Constant(int channels, std::size_t frames, std::int16_t left, std::int16_t right = 0) {
  std::vector<std::int16_t> samples;
  for (std::size_t i = 0; i < frames; ++i) {
    samples.push_back(left);
    if (channels == 2) samples.push_back(right);
  }
  PcmVoice voice;
  voice.channels = channels;
  voice.frames = frames;
  voice.owned = std::make_unique<Bytes>(testing::S16(samples));
  voice.bytes = voice.owned->data();
  return voice;
}

std::vector<std::int16_t> MixFrames(VoiceMixer& mixer, int frames) {
  std::vector<std::int16_t> out(2 * frames, 12345);  // garbage the mix must overwrite
  mixer.Mix(out.data(), frames);
  return out;
}

std::vector<std::int16_t> Frames(int frames, std::int16_t left, std::int16_t right) {
  std::vector<std::int16_t> out;
  for (int i = 0; i < frames; ++i) {
    out.push_back(left);
    out.push_back(right);
  }
  return out;
}

TEST(VoiceMixer, SilenceWithoutVoices) {
  VoiceMixer mixer;
  EXPECT_EQ(MixFrames(mixer, 3), Frames(3, 0, 0));
}

TEST(VoiceMixer, NewEngineVoiceCutsOffTheOnePlaying) {
  VoiceMixer mixer;
  mixer.ReplaceEngineVoice(Constant(2, 10, 100, 100));
  EXPECT_EQ(MixFrames(mixer, 4), Frames(4, 100, 100));
  PcmVoice old = mixer.ReplaceEngineVoice(Constant(2, 3, 7, 7));
  EXPECT_EQ(old.position, 4u) << "the replaced voice comes back to be freed by the caller";
  EXPECT_EQ(MixFrames(mixer, 5), (std::vector<std::int16_t>{7, 7, 7, 7, 7, 7, 0, 0, 0, 0}));
}

TEST(VoiceMixer, EmbeddedStreamPlaysOnUnderEngineVoices) {
  VoiceMixer mixer;
  mixer.AddStream(Constant(2, 8, 1000, -1000));
  mixer.ReplaceEngineVoice(Constant(2, 10, 100, 100));
  EXPECT_EQ(MixFrames(mixer, 2), Frames(2, 1100, -900));
  mixer.ReplaceEngineVoice(Constant(2, 2, 7, 7));
  EXPECT_EQ(MixFrames(mixer, 2), Frames(2, 1007, -993));
  EXPECT_EQ(MixFrames(mixer, 4), Frames(4, 1000, -1000));
  EXPECT_EQ(MixFrames(mixer, 2), Frames(2, 0, 0));
}

TEST(VoiceMixer, FinishedStreamsComeBackWhenTheNextStarts) {
  VoiceMixer mixer;
  mixer.AddStream(Constant(2, 2, 1, 1));
  mixer.AddStream(Constant(2, 9, 2, 2));
  MixFrames(mixer, 4);
  const std::vector<PcmVoice> ended = mixer.AddStream(Constant(2, 9, 4, 4));
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].frames, 2u);
  EXPECT_EQ(MixFrames(mixer, 1), Frames(1, 6, 6));
}

// The output closes its device once the mixer has been silent a while, so
// a voice with frames left must never count as silence.
TEST(VoiceMixer, SilentOnlyWhenNoVoiceHasFramesLeft) {
  VoiceMixer mixer;
  EXPECT_TRUE(mixer.Silent());
  mixer.ReplaceEngineVoice(Constant(1, 10, 5));
  mixer.AddStream(Constant(2, 30, 7, 7));
  MixFrames(mixer, 20);
  EXPECT_FALSE(mixer.Silent()) << "the stream still has 10 frames";
  MixFrames(mixer, 10);
  EXPECT_TRUE(mixer.Silent());
  mixer.ReplaceEngineVoice(Constant(1, 1, 5));
  EXPECT_FALSE(mixer.Silent()) << "a new engine voice, not yet mixed";
}

TEST(VoiceMixer, SumsSaturateInsteadOfWrapping) {
  VoiceMixer mixer;
  mixer.AddStream(Constant(2, 4, 30000, -30000));
  mixer.AddStream(Constant(2, 4, 30000, -30000));
  mixer.ReplaceEngineVoice(Constant(2, 4, -30000, 30000));
  // Three voices: clipping happens once on the sum, not after each voice.
  EXPECT_EQ(MixFrames(mixer, 1), Frames(1, 30000, -30000));
  mixer.ReplaceEngineVoice(PcmVoice{});
  EXPECT_EQ(MixFrames(mixer, 1), Frames(1, 32767, -32768));
}

TEST(VoiceMixer, MonoGoesToBothChannels) {
  VoiceMixer mixer;
  const Bytes samples = testing::S16({1, -2, 3});
  PcmVoice mono;
  mono.channels = 1;
  mono.frames = 3;
  mono.bytes = samples.data();
  mixer.ReplaceEngineVoice(std::move(mono));
  EXPECT_EQ(MixFrames(mixer, 4), (std::vector<std::int16_t>{1, 1, -2, -2, 3, 3, 0, 0}));
}

TEST(VoiceMixer, LongMixesCrossItsInnerChunks) {
  VoiceMixer mixer;
  mixer.ReplaceEngineVoice(Constant(1, 1000, 5));
  EXPECT_EQ(MixFrames(mixer, 1001), [] {
    std::vector<std::int16_t> want = Frames(1000, 5, 5);
    want.push_back(0);
    want.push_back(0);
    return want;
  }());
}

TEST(VoiceMixer, CountsEngineVoicesWhenTheirFirstFrameIsMixed) {
  VoiceMixer mixer;
  mixer.ReplaceEngineVoice(Constant(2, 4, 1, 1));
  EXPECT_EQ(mixer.EngineVoicesStarted(), 0u);
  MixFrames(mixer, 2);
  MixFrames(mixer, 2);
  EXPECT_EQ(mixer.EngineVoicesStarted(), 1u);
  mixer.ReplaceEngineVoice(PcmVoice{});  // silence is not a start
  MixFrames(mixer, 2);
  EXPECT_EQ(mixer.EngineVoicesStarted(), 1u);
  mixer.ReplaceEngineVoice(Constant(2, 4, 1, 1));
  MixFrames(mixer, 2);
  EXPECT_EQ(mixer.EngineVoicesStarted(), 2u);
}

// Turning WAV images into voices.

TEST(VoiceFromWav, DeviceRateRecordingIsReadWhereItLies) {
  for (std::uint16_t channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const Bytes wav = testing::Wav16(channels, 22050, {1, 2, 3, 4, 5, 6});
    std::optional<PcmVoice> voice =
        VoiceFromWav({wav.data(), wav.size()}, SampleHandling::BorrowWhenPossible);
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->bytes, wav.data() + 44);
    EXPECT_EQ(voice->owned, nullptr);
    EXPECT_EQ(voice->channels, channels);
    EXPECT_EQ(voice->frames, 6u / channels);
  }
}

TEST(VoiceFromWav, BorrowedSamplesKeepTheOwnerTheImageHolds) {
  auto owner = std::make_shared<Bytes>(testing::Wav16(2, 22050, {1, 2, 3, 4}));
  const std::weak_ptr<Bytes> watch = owner;
  std::optional<PcmVoice> voice =
      VoiceFromWav({owner->data(), owner->size(), owner}, SampleHandling::BorrowWhenPossible);
  ASSERT_TRUE(voice);
  EXPECT_EQ(voice->bytes, owner->data() + 44);
  owner.reset();  // the bank lets go while its recording plays
  EXPECT_FALSE(watch.expired());
  VoiceMixer mixer;
  mixer.ReplaceEngineVoice(std::move(*voice));
  EXPECT_EQ(MixFrames(mixer, 2), (std::vector<std::int16_t>{1, 2, 3, 4}));
  mixer.ReplaceEngineVoice(PcmVoice{});
  EXPECT_TRUE(watch.expired()) << "a replaced voice lets its owner go";
}

TEST(VoiceFromWav, CopyOwnsTheSamples) {
  Bytes wav = testing::Wav16(2, 22050, {1, 2, 3, 4});
  std::optional<PcmVoice> voice =
      VoiceFromWav({wav.data(), wav.size()}, SampleHandling::AlwaysCopy);
  ASSERT_TRUE(voice);
  ASSERT_NE(voice->owned, nullptr);
  std::fill(wav.begin(), wav.end(), 0);  // the caller's block may go
  VoiceMixer mixer;
  mixer.AddStream(std::move(*voice));
  EXPECT_EQ(MixFrames(mixer, 2), (std::vector<std::int16_t>{1, 2, 3, 4}));
}

TEST(VoiceFromWav, OtherFormatsAreConvertedToTheDeviceFormat) {
  struct Case {
    const char* name;
    Bytes wav;
    std::size_t frames;  // at 22,050 Hz
    std::int16_t level;  // of the steady middle part, both channels
  };
  const std::vector<Case> cases = {
      {"8-bit mono, 22,050 Hz",
       testing::RiffWave({testing::FormatChunk(1, 1, 22050, 8), {"data", Bytes(400, 192)}}), 400,
       64 * 256},
      {"16-bit stereo, 44,100 Hz", testing::Wav16(2, 44100, std::vector<std::int16_t>(1600, -900)),
       400, -900},
      {"16-bit mono, 11,025 Hz", testing::Wav16(1, 11025, std::vector<std::int16_t>(200, 3000)),
       400, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<PcmVoice> voice =
        VoiceFromWav({c.wav.data(), c.wav.size()}, SampleHandling::BorrowWhenPossible);
    ASSERT_TRUE(voice);
    EXPECT_NE(voice->owned, nullptr);
    EXPECT_EQ(voice->channels, 2);
    EXPECT_NEAR(static_cast<double>(voice->frames), static_cast<double>(c.frames), c.frames * 0.05);
    VoiceMixer mixer;
    mixer.ReplaceEngineVoice(std::move(*voice));
    const std::vector<std::int16_t> out = MixFrames(mixer, static_cast<int>(c.frames));
    const std::size_t middle = c.frames;  // frame frames/2, left sample
    EXPECT_NEAR(out[middle], c.level, std::abs(c.level) * 0.02);
    EXPECT_EQ(out[middle], out[middle + 1]);
  }
}

TEST(VoiceFromWav, UnplayableDataGivesNoVoice) {
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"not a WAV", Bytes(100, 'x')},
      {"compressed format",
       testing::RiffWave({testing::FormatChunk(2, 1, 22050, 4), {"data", Bytes(100, 1)}})},
      {"24-bit samples",
       testing::RiffWave({testing::FormatChunk(1, 1, 22050, 24), {"data", Bytes(99, 1)}})},
      {"no channels",
       testing::RiffWave({testing::FormatChunk(1, 0, 8000, 8), {"data", Bytes(100, 1)}})},
      {"rate 0", testing::RiffWave({testing::FormatChunk(1, 1, 0, 8), {"data", Bytes(100, 1)}})},
  };
  for (const auto& [name, wav] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(VoiceFromWav({wav.data(), wav.size()}, SampleHandling::BorrowWhenPossible));
  }
}

}  // namespace
}  // namespace shizi
