// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound bank file made up for benchmarks: `characters` characters, each
// with a recording of its own, 0.6 s of 16-bit mono at the device rate
// (about 27 KB, one spoken syllable), so that the file is as large as a bank
// of that many real recordings and every recording plays.
#include <cstdint>
#include <fstream>
#include <string>

#include "bank_bytes.h"

namespace shizi::bench {

inline std::string SyntheticWav(std::uint32_t frames, int seed) {
  std::string w;
  auto put = [&w](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) w.push_back(static_cast<char>(v >> (8 * i)));
  };
  w += "RIFF";
  put(36 + frames * 2, 4);
  w += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // integer PCM
  put(1, 2);  // mono
  put(22050, 4);
  put(44100, 4);
  put(2, 2);
  put(16, 2);
  w += "data";
  put(frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i) put((i * 31 + seed) & 0x0FFF, 2);
  return w;
}

// The unit key of character `i`: two GBK bytes.
inline std::string SyntheticKey(int i) {
  return {static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)};
}

inline void WriteSyntheticBank(const std::string& path, int characters) {
  shizi::testing::BankBytes b;
  b.Count(static_cast<std::uint16_t>(characters));
  for (int i = 0; i < characters; ++i) {
    b.Text(SyntheticKey(i));
    if (i == 0)
      b.NewClass();
    else
      b.ClassTag(1);
    b.Entry("s" + std::to_string(i), "", "");
  }
  b.Count(static_cast<std::uint16_t>(characters));
  for (int i = 0; i < characters; ++i) {
    b.Text("s" + std::to_string(i)).ClassTag(1);
    b.Entry("s" + std::to_string(i), "", SyntheticWav(13230 + i % 97, i));
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.bytes.data()),
             static_cast<std::streamsize>(b.bytes.size()));
}

}  // namespace shizi::bench
