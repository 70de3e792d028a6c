// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lesson on disk: a folder the child program can work in, holding the
// character data file sz1.sys it reads, the same rows as lesson.tsv for
// people and for the maker to open again, and the lesson's voice file where
// the lesson needs one. Every file is replaced whole, so a full disk or a
// crash leaves each as it was or as it should be.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/lessonmaker/lesson_row.h"
#include "tools/lessonmaker/lexicon.h"

namespace shizi {

inline constexpr const char* kLessonDataFile = "sz1.sys";
inline constexpr const char* kLessonTextFile = "lesson.tsv";

// Which reading of each character the lesson teaches, for the voice file
// that makes the child program read it in that reading.
struct LessonVoiceChoice {
  std::string character;
  std::string reading;
};
// Writes the voice file into the folder: "" or a message in Chinese.
using LessonVoicesWriter = std::function<std::string(const std::filesystem::path& folder,
                                                     const std::vector<LessonVoiceChoice>& voices)>;
// Writes nothing: for a build without the lesson voices.
std::string WriteNoLessonVoices(const std::filesystem::path&,
                                const std::vector<LessonVoiceChoice>&);

// "" when `folder` is a folder of its own the lesson may be written in;
// else why not, in Chinese (a symbolic link, a file, no right to write).
std::string LessonFolderProblem(const std::filesystem::path& folder);

// Writes the lesson into an existing `folder` once every row passes. "" or
// what went wrong, in Chinese; on failure sz1.sys is as it was.
std::string WriteLessonFolder(const std::filesystem::path& folder,
                              const std::vector<LessonRow>& rows, const Lexicon& lexicon,
                              const LessonVoicesWriter& voices);

struct LessonOnDisk {
  std::vector<LessonRow> rows;
  std::string problem;  // "" when read
};

// lesson.tsv, or where there is none the character data file itself (the
// shipped data, or a lesson made elsewhere).
LessonOnDisk ReadLessonFolder(const std::filesystem::path& folder);

// What a failed write's errno means for the person, in Chinese.
std::string WriteFailureMessage(const std::filesystem::path& where, int error);

}  // namespace shizi
