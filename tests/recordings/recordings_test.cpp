// SPDX-License-Identifier: GPL-3.0-or-later
// The committed recordings, checked the way a listener would first notice a
// fault: a missing or extra syllable, a wrong format, a clip that is too
// short, too long, too quiet or clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "pinyin_syllable.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 22050;
constexpr double kShortestSeconds = 0.2;
// The play button reads a page at the slowest speed, which pauses 990 ms
// after each character: a longer recording would be cut off by the next.
constexpr double kLongestSeconds = 0.99;
constexpr double kQuietestPeakDb = -6.0;
constexpr double kQuietestRmsDb = -35.0;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(fs::file_size(path), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

std::uint32_t U32(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
         static_cast<std::uint8_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

std::set<std::string> CurriculumSyllables() {
  std::set<std::string> syllables = {"ling2", "yi1", "er4", "san1", "si4", "wu3", "liu4", "qi1", "ba1", "jiu3"};
  std::ifstream tsv(SHIZI_CURRICULUM);
  std::string line;
  while (std::getline(tsv, line)) {
    if (line.empty() || line == "\r") continue;
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = line.find('\t', tab1 + 1);
    const std::string pinyin = line.substr(tab1 + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab1 - 1);
    const auto syllable = NumberedSyllable(pinyin);
    if (syllable) syllables.insert(*syllable);
    else ADD_FAILURE() << "not one syllable: " << line;
  }
  return syllables;
}

std::set<std::string> RecordingNames() {
  std::set<std::string> names;
  for (const auto& item : fs::directory_iterator(SHIZI_RECORDINGS))
    if (item.path().extension() == ".wav") names.insert(item.path().stem().string());
  return names;
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += " " + n;
  return out;
}

TEST(Recordings, OneForEverySyllableOfTheCurriculumAndNoOther) {
  ASSERT_TRUE(fs::exists(SHIZI_CURRICULUM));
  const std::set<std::string> wanted = CurriculumSyllables();
  const std::set<std::string> present = RecordingNames();
  std::vector<std::string> missing, extra;
  std::set_difference(wanted.begin(), wanted.end(), present.begin(), present.end(), std::back_inserter(missing));
  std::set_difference(present.begin(), present.end(), wanted.begin(), wanted.end(), std::back_inserter(extra));
  EXPECT_TRUE(missing.empty()) << "no recording for:" << Join(missing);
  EXPECT_TRUE(extra.empty()) << "recordings of no curriculum syllable:" << Join(extra);
}

// Plain 44-byte-header WAVs: RIFF, a 16-byte PCM format chunk of one
// channel at 22,050 Hz and 16 bits, then the data chunk up to the end.
TEST(Recordings, AreMono16BitPcmAt22050Hz) {
  for (const std::string& name : RecordingNames()) {
    SCOPED_TRACE(name);
    const std::string wav = ReadFile(fs::path(SHIZI_RECORDINGS) / (name + ".wav"));
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1) << "PCM";
    EXPECT_EQ(U16(wav, 22), 1) << "channels";
    EXPECT_EQ(U32(wav, 24), static_cast<std::uint32_t>(kRate));
    EXPECT_EQ(U32(wav, 28), static_cast<std::uint32_t>(kRate * 2));
    EXPECT_EQ(U16(wav, 32), 2) << "block align";
    EXPECT_EQ(U16(wav, 34), 16) << "bits";
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(U32(wav, 40), wav.size() - 44);
  }
}

TEST(Recordings, LastLikeOneSyllableAndAreClearlyAudible) {
  for (const std::string& name : RecordingNames()) {
    SCOPED_TRACE(name);
    const std::string wav = ReadFile(fs::path(SHIZI_RECORDINGS) / (name + ".wav"));
    ASSERT_GT(wav.size(), 44u);
    const std::size_t count = (wav.size() - 44) / 2;
    double peak = 0, energy = 0;
    const auto* samples = reinterpret_cast<const unsigned char*>(wav.data() + 44);
    for (std::size_t i = 0; i < count; ++i) {
      const auto sample = static_cast<std::int16_t>(samples[2 * i] | samples[2 * i + 1] << 8);
      const double s = sample / 32768.0;
      peak = std::max(peak, std::fabs(s));
      energy += s * s;
    }
    const double seconds = static_cast<double>(count) / kRate;
    const double peakDb = 20 * std::log10(std::max(peak, 1e-9));
    const double rmsDb = 20 * std::log10(std::max(std::sqrt(energy / std::max<std::size_t>(count, 1)), 1e-9));
    EXPECT_GE(seconds, kShortestSeconds);
    EXPECT_LE(seconds, kLongestSeconds);
    EXPECT_GE(peakDb, kQuietestPeakDb);
    EXPECT_LT(peak, 1.0) << "clipped";
    EXPECT_GE(rmsDb, kQuietestRmsDb);
  }
}

}  // namespace
}  // namespace shizi
