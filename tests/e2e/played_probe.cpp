// SPDX-License-Identifier: GPL-3.0-or-later
// Tells whether a capture of the audio device (raw 16-bit stereo, as SDL's
// disk driver writes it) holds a sound, sample for sample as the output
// plays it on its own:
//   played_probe CAPTURE BANK CHARACTER  the recording the bank gives it
//   played_probe CAPTURE BANK --recording NAME
//                                        the bank's recording of that name
//   played_probe CAPTURE startup         the start-up sound's last sounding
//                                        stretch: once found, the sound has
//                                        reached the device to its end
// Exit 0: found; 1: not found; 2: usage or unreadable input.
//   played_probe CAPTURE BANK --heard CHARACTER...
//     prints the given characters' recordings in the order they were heard,
//     once for each time, on one line, separated by spaces (a recording
//     cut off before it got loud enough to tell is not counted). Exit 0, or
//     2 as above.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/assets.h"
#include "platform/audio/voice_from_wav.h"
#include "platform/text/text_codec.h"
#include "readaloud/bank/sound_bank.h"

namespace {

using Samples = std::vector<std::int16_t>;

Samples ReadCapture(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  Samples samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The sound as the device gets it when nothing else plays: through the
// output's own conversion, mono samples given to both sides.
std::optional<Samples> AsDeviceFrames(shizi::ByteBlock wav) {
  std::optional<shizi::PcmVoice> voice =
      shizi::VoiceFromWav(wav, shizi::SampleHandling::AlwaysCopy);
  if (!voice || voice->frames == 0) return std::nullopt;
  Samples stereo;
  stereo.reserve(voice->frames * 2);
  for (std::size_t frame = 0; frame < voice->frames; ++frame) {
    for (int side = 0; side < 2; ++side) {
      const int channel = voice->channels == 1 ? 0 : side;
      const std::uint8_t* at = voice->bytes + 2 * (frame * voice->channels + channel);
      stereo.push_back(static_cast<std::int16_t>(at[0] | at[1] << 8));
    }
  }
  return stereo;
}

constexpr std::size_t kNeedleSamples = 4096;  // 2,048 frames, about 93 ms

bool Loud(std::int16_t s) { return s > 2000 || s < -2000; }

// A stretch from where the recording first gets loud.
std::optional<Samples> LoudStretch(const Samples& sound) {
  auto loud = std::find_if(sound.begin(), sound.end(), Loud);
  if (loud == sound.end()) return std::nullopt;
  loud -= (loud - sound.begin()) % 2;  // from the frame's left sample
  return Samples(loud, loud + std::min<std::ptrdiff_t>(kNeedleSamples, sound.end() - loud));
}

// The stretch that ends with the last sample that is not silent: what
// follows it is silence, which mixed into anything changes nothing.
std::optional<Samples> LastSoundingStretch(const Samples& sound) {
  auto last = std::find_if(sound.rbegin(), sound.rend(), [](std::int16_t s) { return s != 0; });
  if (last == sound.rend()) return std::nullopt;
  std::ptrdiff_t end = sound.rend() - last;
  end += end % 2;  // to the end of its frame
  const std::ptrdiff_t begin =
      std::max<std::ptrdiff_t>(0, end - static_cast<std::ptrdiff_t>(kNeedleSamples));
  return Samples(sound.begin() + begin, sound.begin() + end);
}

int Usage() {
  std::fprintf(stderr,
               "usage: played_probe CAPTURE BANK CHARACTER | played_probe CAPTURE startup |\n"
               "       played_probe CAPTURE BANK --heard CHARACTER... |\n"
               "       played_probe CAPTURE BANK --recording NAME\n");
  return 2;
}

// The stretch by which a recording (of `character`, for messages) is told in
// the capture.
std::optional<Samples> NeedleOf(const std::optional<shizi::ByteBlock>& wav, const char* character) {
  if (!wav) {
    std::fprintf(stderr, "no recording for %s in the bank\n", character);
    return std::nullopt;
  }
  auto sound = AsDeviceFrames(*wav);
  auto needle = sound ? LoudStretch(*sound) : std::nullopt;
  if (!needle)
    std::fprintf(stderr, "the recording of %s cannot be played or is silent\n", character);
  return needle;
}

std::optional<Samples> RecordingNeedle(const shizi::RecordingLookup& bank, const char* character) {
  auto key = shizi::Utf8ToGbk(character);
  return NeedleOf(key ? bank.RecordingFor(*key) : std::nullopt, character);
}

int PrintHeard(const Samples& capture, const shizi::RecordingLookup& bank, char** characters,
               int count) {
  std::vector<std::pair<std::ptrdiff_t, const char*>> heard;
  for (int i = 0; i < count; ++i) {
    const std::optional<Samples> needle = RecordingNeedle(bank, characters[i]);
    if (!needle) return 2;
    for (auto at = capture.begin();
         (at = std::search(at, capture.end(), needle->begin(), needle->end())) != capture.end();
         at += static_cast<std::ptrdiff_t>(needle->size())) {
      heard.emplace_back(at - capture.begin(), characters[i]);
    }
  }
  std::sort(heard.begin(), heard.end());
  for (std::size_t i = 0; i < heard.size(); ++i)
    std::printf("%s%s", i == 0 ? "" : " ", heard[i].second);
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[3], "--heard") == 0) {
    auto bank = shizi::LoadSoundBank(argv[2]);
    if (!bank) return 2;
    return PrintHeard(ReadCapture(argv[1]), *bank, argv + 4, argc - 4);
  }
  std::optional<Samples> needle;
  if (argc == 3 && std::strcmp(argv[2], "startup") == 0) {
    if (auto sound = AsDeviceFrames(shizi::AssetBytes(shizi::asset::kStartupSound)))
      needle = LastSoundingStretch(*sound);
    if (!needle) {
      std::fprintf(stderr, "the sound cannot be played or is silent\n");
      return 2;
    }
  } else if (argc == 5 && std::strcmp(argv[3], "--recording") == 0) {
    auto bank = shizi::LoadSoundBank(argv[2]);
    if (bank) needle = NeedleOf(bank->RecordingNamed(argv[4]), argv[4]);
    if (!needle) return 2;
  } else if (argc == 4) {
    auto bank = shizi::LoadSoundBank(argv[2]);
    if (bank) needle = RecordingNeedle(*bank, argv[3]);
    if (!needle) return 2;
  } else {
    return Usage();
  }
  const Samples capture = ReadCapture(argv[1]);
  const bool found =
      std::search(capture.begin(), capture.end(), needle->begin(), needle->end()) != capture.end();
  std::printf("%s\n", found ? "found" : "not found");
  return found ? 0 : 1;
}
