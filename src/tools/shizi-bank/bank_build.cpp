// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank_build.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "bank_writer.h"
#include "platform/files/whole_file.h"
#include "platform/replacement/file_replacement.h"
#include "platform/text/text_codec.h"
#include "readaloud/engine/character_unit.h"
#include "tools/curriculum/curriculum_file.h"
#include "tools/curriculum/pinyin_syllable.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a character is read as: the recording's name and, for people who
// look into the bank, the pinyin with its tone mark.
struct Reading {
  std::string syllable;
  std::string info;  // GBK
};

// Far above a recording of one syllable (a few dozen kilobytes).
constexpr std::size_t kMaxRecordingBytes = 64 << 20;

std::string ReadRecording(const fs::path& path) {
  WholeFile file = ReadWholeFile(path.string(), kMaxRecordingBytes);
  if (!file) throw BuildError("cannot read " + path.string() + ": " + file.Reason());
  return std::move(file.bytes);
}

Reading ReadingOf(std::string_view markedPinyin) {
  auto syllable = NumberedSyllable(markedPinyin);
  if (!syllable)
    throw BuildError("\"" + std::string(markedPinyin) + "\" is not one pinyin syllable");
  std::size_t first = markedPinyin.find_first_not_of(" \t");
  std::size_t last = markedPinyin.find_last_not_of(" \t");
  auto info = Utf8ToGbk(
      first == std::string_view::npos ? "" : markedPinyin.substr(first, last - first + 1));
  return {*syllable, info ? *info : *syllable};
}

// The key is the one character unit the engine cuts from the character's
// GBK text, so the bank holds exactly the keys the engine asks for.
std::string CharacterKey(std::string_view utf8) {
  const auto gbk = Utf8ToGbk(utf8);
  if (!gbk) throw BuildError("\"" + std::string(utf8) + "\" has no GBK form");
  std::string_view rest = *gbk;
  std::string key = rest.empty() ? std::string() : CutCharacterUnit(rest);
  if (key.empty() || !rest.empty())
    throw BuildError("\"" + std::string(utf8) + "\" is not one character");
  return key;
}

// Later lines win over earlier ones for the same character, as the details
// shown for a character come from its last record: the child then hears the
// reading that is shown.
void AddReadings(const fs::path& tsv, std::map<std::string, Reading>& readings) {
  const auto lines = ReadCurriculumFile(tsv.string());
  if (!lines) throw BuildError("cannot read " + tsv.string());
  for (const CurriculumLine& line : *lines) {
    const std::string where = tsv.string() + ":" + std::to_string(line.number) + ": ";
    if (line.fields.size() < 2) throw BuildError(where + "no pinyin column");
    try {
      readings[CharacterKey(line.fields[0])] = ReadingOf(line.fields[1]);
    } catch (const BuildError& e) {
      throw BuildError(where + e.what());
    }
  }
}

// The lexicon's characters in the reading a child meets first. Lines
// beginning with '#' are notes.
void AddFirstReadings(const fs::path& tsv, std::map<std::string, Reading>& readings) {
  const auto lines = ReadCurriculumFile(tsv.string());
  if (!lines) throw BuildError("cannot read " + tsv.string());
  for (const CurriculumLine& line : *lines) {
    if (line.fields[0].starts_with('#')) continue;
    const std::string where = tsv.string() + ":" + std::to_string(line.number) + ": ";
    if (line.fields.size() < 3) throw BuildError(where + "no readings column");
    const std::string& all = line.fields[2];
    try {
      readings[CharacterKey(line.fields[0])] =
          ReadingOf(std::string_view(all).substr(0, all.find(',')));
    } catch (const BuildError& e) {
      throw BuildError(where + e.what());
    }
  }
}

bool LooksLikeWav(std::string_view bytes) {
  return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

// The names of the recordings in the folder: every *.wav file, by its stem.
std::set<std::string> RecordingNamesIn(const fs::path& recordingsDir) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(recordingsDir, error)) {
    if (item.path().extension() == ".wav") names.insert(item.path().stem().string());
  }
  if (error) throw BuildError("cannot list " + recordingsDir.string() + ": " + error.message());
  return names;
}

// One character-table entry per syllable, named after its recording; every
// further character with that syllable refers back to it. Keys come sorted
// from the map, so the first character of a syllable carries the entry.
// Every recording of the folder goes into the recording table, also those
// that no character reads yet, so that a lesson file of other characters
// finds its syllables; such a recording's info is its name.
BankImage AssembleBank(const std::map<std::string, Reading>& readings,
                       const fs::path& recordingsDir) {
  BankImage image;
  std::map<std::string, std::size_t> entryOfSyllable;
  for (const auto& [key, reading] : readings) {
    auto [it, isNew] = entryOfSyllable.try_emplace(reading.syllable, image.entries.size());
    if (isNew) image.entries.push_back({reading.syllable, reading.info, {}});
    image.characters.push_back({key, it->second});
  }

  std::set<std::string> names = RecordingNamesIn(recordingsDir);
  std::string missing;
  for (const auto& [syllable, characterEntry] : entryOfSyllable)
    if (names.insert(syllable).second) missing += " " + syllable;
  if (!missing.empty())
    throw BuildError("no recording in " + recordingsDir.string() + " for:" + missing);

  for (const std::string& name : names) {
    const fs::path file = recordingsDir / (name + ".wav");
    std::string wav = ReadRecording(file);
    if (!LooksLikeWav(wav)) throw BuildError(file.string() + " is not a WAV file");
    const auto read = entryOfSyllable.find(name);
    std::string info = read == entryOfSyllable.end() ? name : image.entries[read->second].info;
    image.recordings.push_back({name, image.entries.size()});
    image.entries.push_back({name, std::move(info), std::move(wav)});
  }
  return image;
}

// The bank appears whole or not at all: a build that stops half-way must
// not leave a file that the next build takes as up to date.
void WriteAtomically(const fs::path& out, const std::string& bytes) {
  int error = 0;
  if (!ReplaceFile(out, bytes, TargetLock::Check, &error))
    throw BuildError("cannot write " + out.string() + ": " + std::strerror(error));
}

}  // namespace

int RunBankBuild(const std::string& outPath, const std::string& curriculumTsv,
                 const std::string& digitsTsv, const std::string& recordingsDir,
                 const std::string& lexiconTsv) {
  try {
    // The curriculum comes last: for its characters its reading is the one
    // the lesson shows. Digits are spoken in a text like any other unit.
    std::map<std::string, Reading> readings;
    if (!lexiconTsv.empty()) AddFirstReadings(lexiconTsv, readings);
    AddReadings(digitsTsv, readings);
    AddReadings(curriculumTsv, readings);
    const BankImage image = AssembleBank(readings, recordingsDir);
    const std::string bytes = WriteBank(image);
    WriteAtomically(outPath, bytes);
    std::cout << "shizi-bank build: " << image.characters.size() << " characters, "
              << image.recordings.size() << " recordings, " << bytes.size() << " bytes in "
              << outPath << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "shizi-bank build: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace shizi
