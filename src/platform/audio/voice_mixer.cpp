// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "platform/little_endian.h"

namespace shizi {
namespace {

// Mixing runs through a small wide accumulator so that several loud voices
// clip once, at the end, instead of wrapping.
constexpr int kChunkFrames = 256;

std::int32_t ReadSample(const std::uint8_t* p) {
  return static_cast<std::int16_t>(little_endian::U16(p));
}

void AddVoice(PcmVoice& voice, std::int32_t* acc, int frames) {
  if (voice.Finished()) return;
  const std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(frames), voice.frames - voice.position);
  const std::uint8_t* p = voice.bytes + voice.position * 2u * voice.channels;
  if (voice.channels == 1) {
    for (std::size_t i = 0; i < n; ++i) {
      const std::int32_t s = ReadSample(p + 2 * i);
      acc[2 * i] += s;
      acc[2 * i + 1] += s;
    }
  } else {
    for (std::size_t i = 0; i < 2 * n; ++i) acc[i] += ReadSample(p + 2 * i);
  }
  voice.position += n;
}

std::int16_t Saturate(std::int32_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(
      v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

PcmVoice VoiceMixer::ReplaceEngineVoice(PcmVoice voice) {
  return std::exchange(engine_, std::move(voice));
}

std::vector<PcmVoice> VoiceMixer::AddStream(PcmVoice stream) {
  std::vector<PcmVoice> ended;
  auto firstEnded = std::stable_partition(streams_.begin(), streams_.end(),
                                          [](const PcmVoice& s) { return !s.Finished(); });
  std::move(firstEnded, streams_.end(), std::back_inserter(ended));
  streams_.erase(firstEnded, streams_.end());
  streams_.push_back(std::move(stream));
  return ended;
}

bool VoiceMixer::Silent() const {
  return engine_.Finished() && std::all_of(streams_.begin(), streams_.end(),
                                           [](const PcmVoice& s) { return s.Finished(); });
}

void VoiceMixer::Mix(std::int16_t* out, int frames) {
  if (frames > 0 && engine_.position == 0 && engine_.frames > 0) ++engineVoicesStarted_;
  std::int32_t acc[2 * kChunkFrames];
  for (int done = 0; done < frames;) {
    const int n = std::min(kChunkFrames, frames - done);
    std::fill_n(acc, 2 * n, 0);
    AddVoice(engine_, acc, n);
    for (PcmVoice& stream : streams_) AddVoice(stream, acc, n);
    for (int i = 0; i < 2 * n; ++i) out[2 * done + i] = Saturate(acc[i]);
    done += n;
  }
}

}  // namespace shizi
