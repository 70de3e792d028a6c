// SPDX-License-Identifier: GPL-3.0-or-later
// Tells whether a capture of the audio device (raw 16-bit stereo, as SDL's
// disk driver writes it) holds the recording that the sound bank gives a
// character. Exit 0: found; 1: not found; 2: usage or unreadable input.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/text/text_codec.h"
#include "readaloud/bank/sound_bank.h"

namespace {

std::vector<std::int16_t> ReadSamples(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The mono 16-bit samples of a canonical WAV image's data chunk.
std::vector<std::int16_t> WavSamples(shizi::ByteBlock wav) {
  std::vector<std::int16_t> out;
  std::size_t pos = 12;
  while (pos + 8 <= wav.size) {
    std::uint32_t size;
    std::memcpy(&size, wav.data + pos + 4, 4);
    if (std::memcmp(wav.data + pos, "data", 4) == 0) {
      std::size_t n = std::min<std::size_t>(size, wav.size - pos - 8) / 2;
      out.resize(n);
      std::memcpy(out.data(), wav.data + pos + 8, n * 2);
      break;
    }
    pos += 8 + size + (size & 1);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: played_probe CAPTURE BANK CHARACTER\n");
    return 2;
  }
  auto key = shizi::Utf8ToGbk(argv[3]);
  auto bank = shizi::LoadSoundBank(argv[2]);
  auto wav = key ? bank->RecordingFor(*key) : std::nullopt;
  if (!wav) {
    std::fprintf(stderr, "no recording for %s in the bank\n", argv[3]);
    return 2;
  }
  std::vector<std::int16_t> mono = WavSamples(*wav);
  // A stretch from the loud middle of the recording, as the device got it:
  // every sample twice, left and right.
  auto loud = std::find_if(mono.begin(), mono.end(), [](std::int16_t s) { return s > 2000 || s < -2000; });
  if (loud == mono.end()) return 2;
  std::size_t start = loud - mono.begin();
  std::size_t count = std::min<std::size_t>(2048, mono.size() - start);
  std::vector<std::int16_t> needle;
  for (std::size_t i = 0; i < count; ++i) needle.insert(needle.end(), 2, mono[start + i]);

  std::vector<std::int16_t> capture = ReadSamples(argv[1]);
  bool found = std::search(capture.begin(), capture.end(), needle.begin(), needle.end()) != capture.end();
  std::printf("%s\n", found ? "found" : "not found");
  return found ? 0 : 1;
}
