// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small sound bank on disk for the lesson voice tests: 长 keyed as chang2,
// 的 as de5, and the recordings chang2, de5 and zhang3, each a few bytes that
// tell them apart.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text/text_codec.h"
#include "tools/shizi-bank/bank_writer.h"

namespace shizi::testing {

inline std::string Gbk(const char* utf8) { return Utf8ToGbk(utf8).value(); }

inline std::string RecordingBytes(const std::string& name) { return "RIFF----WAVE" + name; }

inline std::filesystem::path WriteTestBank(const std::filesystem::path& folder) {
  BankImage image;
  for (const char* name : {"chang2", "de5", "zhang3"})
    image.entries.push_back({name, name, RecordingBytes(name)});
  image.characters = {{Gbk("长"), 0}, {Gbk("的"), 1}};
  image.recordings = {{"chang2", 0}, {"de5", 1}, {"zhang3", 2}};
  const std::filesystem::path path = folder / "OroSound.dat";
  std::ofstream(path, std::ios::binary) << WriteBank(image);
  return path;
}

}  // namespace shizi::testing
