// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/voice_from_wav.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "platform/audio/wav_image.h"

namespace shizi {
namespace {

constexpr std::uint16_t kIntegerPcm = 1;
constexpr std::uint16_t kFloatPcm = 3;
constexpr int kMostChannels = 8;  // what SDL's converter handles
constexpr std::uint32_t kHighestRate = 384000;

std::optional<SDL_AudioFormat> SdlFormatOf(const WavImage& wav) {
  if (wav.formatTag == kIntegerPcm) {
    switch (wav.bitsPerSample) {
      case 8:
        return AUDIO_U8;
      case 16:
        return AUDIO_S16LSB;
      case 32:
        return AUDIO_S32LSB;
      default:
        return std::nullopt;
    }
  }
  if (wav.formatTag == kFloatPcm && wav.bitsPerSample == 32) return AUDIO_F32LSB;
  return std::nullopt;
}

bool IsDeviceFormat(const WavImage& wav) {
  return wav.formatTag == kIntegerPcm && wav.bitsPerSample == 16 &&
         wav.sampleRate == static_cast<std::uint32_t>(kDeviceRate) &&
         (wav.channels == 1 || wav.channels == 2);
}

PcmVoice VoiceOverSamples(const WavImage& wav, const ByteBlock& image, SampleHandling handling) {
  PcmVoice voice;
  voice.channels = wav.channels;
  voice.frames = wav.samples.size / (2u * wav.channels);
  if (handling == SampleHandling::BorrowWhenPossible) {
    voice.bytes = wav.samples.data;
    voice.lender = image.keeper;
  } else {
    voice.owned = std::make_unique<std::vector<std::uint8_t>>(
        wav.samples.data, wav.samples.data + voice.frames * 2u * wav.channels);
    voice.bytes = voice.owned->data();
  }
  return voice;
}

std::optional<PcmVoice> ConvertedVoice(const WavImage& wav, SDL_AudioFormat from) {
  if (wav.channels < 1 || wav.channels > kMostChannels) return std::nullopt;
  if (wav.sampleRate == 0 || wav.sampleRate > kHighestRate) return std::nullopt;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(wav.channels),
                        static_cast<int>(wav.sampleRate), AUDIO_S16LSB, kDeviceChannels,
                        kDeviceRate) < 0) {
    return std::nullopt;
  }
  const std::size_t frameSize = static_cast<std::size_t>(wav.channels) * (wav.bitsPerSample / 8);
  const std::size_t length = wav.samples.size / frameSize * frameSize;
  // SDL converts in place in one buffer whose size it counts in an int.
  const std::size_t room = length * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
  if (room > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;

  PcmVoice voice;
  voice.channels = kDeviceChannels;
  voice.owned = std::make_unique<std::vector<std::uint8_t>>(room);
  std::copy_n(wav.samples.data, length, voice.owned->data());
  cvt.buf = voice.owned->data();
  cvt.len = static_cast<int>(length);
  // SDL_AudioStream would be the streaming choice, but in SDL 2.26 it loses
  // the last part of a resampled sound after a flush; SDL_AudioCVT keeps it.
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return std::nullopt;
  voice.owned->resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length);
  voice.bytes = voice.owned->data();
  voice.frames = voice.owned->size() / (2u * kDeviceChannels);
  return voice;
}

}  // namespace

std::optional<PcmVoice> VoiceFromWav(ByteBlock image, SampleHandling handling) {
  const std::optional<WavImage> wav = ReadWavImage(image);
  if (!wav) return std::nullopt;
  if (IsDeviceFormat(*wav)) return VoiceOverSamples(*wav, image, handling);
  const std::optional<SDL_AudioFormat> from = SdlFormatOf(*wav);
  if (!from) return std::nullopt;
  return ConvertedVoice(*wav, *from);
}

}  // namespace shizi
