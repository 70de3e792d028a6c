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

#include "platform/audio/wav_image.h"
#include "platform/little_endian.h"
#include "recording_sources.h"
#include "tools/curriculum/curriculum_file.h"
#include "tools/curriculum/curriculum_syllables.h"
#include "tools/curriculum/pinyin_syllable.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 22050;
constexpr double kShortestSeconds = 0.2;
// The play button reads a page at the slowest speed, which pauses 990 ms
// after each character: a longer recording would be cut off by the next.
constexpr double kLongestSeconds = 0.99;
// The recordings are brought to one loudness of the voice (an RMS), not to
// one peak: a syllable said evenly peaks lower than one with a sharp onset.
constexpr double kQuietestPeakDb = -12.0;
constexpr double kQuietestRmsDb = -35.0;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(fs::file_size(path), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

std::optional<WavImage> ReadWav(const std::string& bytes) {
  return ReadWavImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// The syllables of the digits and of the curriculum's characters, every
// reading of the lexicon's characters, and the toned syllables of Mandarin
// as listed beside the recordings.
std::set<std::string> WantedSyllables() {
  std::string error;
  std::set<std::string> wanted = CurriculumSyllables({SHIZI_DIGITS, SHIZI_CURRICULUM}, &error)
                                     .value_or(std::set<std::string>());
  if (!error.empty()) ADD_FAILURE() << error;
  const auto lexicon = ReadCurriculumFile(SHIZI_LEXICON);
  if (!lexicon) ADD_FAILURE() << "cannot read " << SHIZI_LEXICON;
  for (const CurriculumLine& line : lexicon.value_or(std::vector<CurriculumLine>{})) {
    if (line.fields[0].starts_with('#')) continue;
    std::string_view readings;
    if (line.fields.size() > 2) readings = line.fields[2];
    for (std::size_t comma; !readings.empty(); readings.remove_prefix(comma)) {
      comma = std::min(readings.find(','), readings.size());
      const auto syllable = NumberedSyllable(readings.substr(0, comma));
      if (syllable)
        wanted.insert(*syllable);
      else
        ADD_FAILURE() << SHIZI_LEXICON << ":" << line.number << ": " << readings;
      if (comma < readings.size()) ++comma;
    }
  }
  std::ifstream listed(fs::path(SHIZI_RECORDINGS) / "toned-syllables.txt");
  int count = 0;
  for (std::string name; std::getline(listed, name);)
    if (!name.empty() && name[0] != '#') wanted.insert(name), ++count;
  if (count < 1200) ADD_FAILURE() << "toned-syllables.txt lists " << count << " syllables";
  return wanted;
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

// Every toned syllable, every syllable of the curriculum and of the lexicon
// has its recording; the others are the collection's syllables that no
// character reads, made by the generator.
TEST(Recordings, OneForEveryToneSyllableOfTheCurriculumTheLexiconAndTheCollection) {
  ASSERT_TRUE(fs::exists(SHIZI_CURRICULUM));
  const std::set<std::string> wanted = WantedSyllables();
  const std::set<std::string> present = RecordingNames();
  const auto recorded = testing::RecordedHashes(SHIZI_RECORDINGS);
  std::vector<std::string> missing, extra;
  std::set_difference(wanted.begin(), wanted.end(), present.begin(), present.end(),
                      std::back_inserter(missing));
  for (const std::string& name : present)
    if (!wanted.count(name) && !recorded.count(name)) extra.push_back(name);
  EXPECT_TRUE(missing.empty()) << "no recording for:" << Join(missing);
  EXPECT_TRUE(extra.empty()) << "recordings neither of the curriculum nor of the collection:"
                             << Join(extra);
}

// recorded.tsv is what the generator wrote: a file changed by hand, or
// listed but missing, no longer counts as the speaker's recording.
TEST(Recordings, RecordedFilesAreAsTheGeneratorMadeThem) {
  const auto recorded = testing::RecordedHashes(SHIZI_RECORDINGS);
  ASSERT_FALSE(recorded.empty());
  const auto kept = testing::KeptSynthesised(SHIZI_RECORDINGS);
  for (const auto& [name, hash] : recorded) {
    SCOPED_TRACE(name);
    const fs::path file = fs::path(SHIZI_RECORDINGS) / (name + ".wav");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(testing::Sha256Hex(ReadFile(file)), hash);
    EXPECT_EQ(kept.count(name), 0u) << "listed both as recorded and as kept from the synthesiser";
  }
}

// Plain 44-byte-header WAVs: RIFF, a 16-byte PCM format chunk of one
// channel at 22,050 Hz and 16 bits, then the data chunk up to the end.
TEST(Recordings, AreMono16BitPcmAt22050Hz) {
  for (const std::string& name : RecordingNames()) {
    SCOPED_TRACE(name);
    const std::string wav = ReadFile(fs::path(SHIZI_RECORDINGS) / (name + ".wav"));
    ASSERT_GE(wav.size(), 44u);
    const auto image = ReadWav(wav);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->formatTag, 1) << "PCM";
    EXPECT_EQ(image->channels, 1) << "channels";
    EXPECT_EQ(image->sampleRate, static_cast<std::uint32_t>(kRate));
    EXPECT_EQ(image->bitsPerSample, 16) << "bits";
    EXPECT_EQ(image->samples.data, reinterpret_cast<const std::uint8_t*>(wav.data()) + 44)
        << "data chunk at 44";
    EXPECT_EQ(image->samples.size, wav.size() - 44) << "data chunk up to the end";
    // What the reader leaves to players: the sizes and rates derived from the format.
    EXPECT_EQ(little_endian::U32(wav.data() + 4), wav.size() - 8);
    EXPECT_EQ(little_endian::U32(wav.data() + 16), 16u);
    EXPECT_EQ(little_endian::U32(wav.data() + 28), static_cast<std::uint32_t>(kRate * 2));
    EXPECT_EQ(little_endian::U16(wav.data() + 32), 2) << "block align";
  }
}

TEST(Recordings, LastLikeOneSyllableAndAreClearlyAudible) {
  for (const std::string& name : RecordingNames()) {
    SCOPED_TRACE(name);
    const std::string wav = ReadFile(fs::path(SHIZI_RECORDINGS) / (name + ".wav"));
    const auto image = ReadWav(wav);
    ASSERT_TRUE(image.has_value());
    const std::size_t count = image->samples.size / 2;
    double peak = 0, energy = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const auto sample =
          static_cast<std::int16_t>(little_endian::U16(image->samples.data + 2 * i));
      const double s = sample / 32768.0;
      peak = std::max(peak, std::fabs(s));
      energy += s * s;
    }
    const double seconds = static_cast<double>(count) / kRate;
    const double peakDb = 20 * std::log10(std::max(peak, 1e-9));
    const double rmsDb =
        20 * std::log10(std::max(std::sqrt(energy / std::max<std::size_t>(count, 1)), 1e-9));
    EXPECT_GE(seconds, kShortestSeconds);
    EXPECT_LE(seconds, kLongestSeconds);
    EXPECT_GE(peakDb, kQuietestPeakDb);
    EXPECT_LT(peak, 1.0) << "clipped";
    EXPECT_GE(rmsDb, kQuietestRmsDb);
  }
}

}  // namespace
}  // namespace shizi
