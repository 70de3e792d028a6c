// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lesson voice file: a lesson that teaches a character in another
// reading than the one the sound bank keys it under names, beside its
// sz1.sys, the bank recording of the reading it teaches. UTF-8 text, one
// character a line: the character, a tab, the recording's name (a numbered
// syllable, "zhang3") and, for people who read the file, a tab and the
// reading with its tone mark. Lines beginning with '#' are notes.
//
// The file comes from outside (a lesson folder may be shared or damaged), so
// the reader takes what is sound and leaves the rest: a line it cannot use
// is skipped, and the character then keeps the bank's own recording.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shizi {

inline constexpr char kLessonVoiceFileName[] = "voices.txt";
// Far above a lesson of every character of the code page; a larger file is
// no voice file and is not read at all.
inline constexpr std::size_t kMaxLessonVoiceFileBytes = 1 << 20;

// Character key (the two GBK bytes the engine cuts) -> recording name.
using LessonVoiceMap = std::map<std::string, std::string, std::less<>>;

// One line of the file.
struct LessonVoiceLine {
  std::string character;  // UTF-8
  std::string recording;  // numbered syllable
  std::string reading;    // UTF-8, with its tone mark
};

// The key under which the engine looks `utf8` up: its two GBK bytes. Nothing
// when it is not one character of the code page's double-byte range.
std::optional<std::string> LessonVoiceKey(std::string_view utf8);

// Whether `name` can name a recording of a syllable: lower-case letters
// followed by one tone digit 1 to 5.
bool IsRecordingName(std::string_view name);

// What the file says; for a character named twice the later line wins, as
// in the bank. Never throws for any bytes.
LessonVoiceMap ParseLessonVoices(std::string_view bytes);

// The file's bytes for `lines`, in their order, with a note on what it is.
std::string FormatLessonVoices(const std::vector<LessonVoiceLine>& lines);

}  // namespace shizi
