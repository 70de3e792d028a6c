// SPDX-License-Identifier: GPL-3.0-or-later
#include "readaloud/bank/lesson_voice_file.h"

#include "platform/text/text_codec.h"

namespace shizi {
namespace {

// Longest syllable (zhuang, chuang, shuang) with its tone digit, and room.
constexpr std::size_t kMaxRecordingName = 8;

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  // A file edited on another system keeps its CR LF line ends.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string_view NextField(std::string_view& line) {
  const std::size_t end = line.find('\t');
  std::string_view field = line.substr(0, end);
  line = end == std::string_view::npos ? std::string_view{} : line.substr(end + 1);
  return field;
}

}  // namespace

std::optional<std::string> LessonVoiceKey(std::string_view utf8) {
  std::optional<std::string> gbk = Utf8ToGbk(utf8);
  if (!gbk || gbk->size() != 2 || static_cast<unsigned char>((*gbk)[0]) < 0x80) return std::nullopt;
  return gbk;
}

bool IsRecordingName(std::string_view name) {
  if (name.size() < 2 || name.size() > kMaxRecordingName) return false;
  for (std::size_t i = 0; i + 1 < name.size(); ++i)
    if (name[i] < 'a' || name[i] > 'z') return false;
  return name.back() >= '1' && name.back() <= '5';
}

LessonVoiceMap ParseLessonVoices(std::string_view bytes) {
  // A byte order mark, as some editors write one.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  LessonVoiceMap voices;
  while (!bytes.empty()) {
    std::string_view line = NextLine(bytes);
    if (line.empty() || line.front() == '#') continue;
    const std::string_view character = NextField(line);
    const std::string_view recording = NextField(line);
    const std::optional<std::string> key = LessonVoiceKey(character);
    if (!key || !IsRecordingName(recording)) continue;
    voices.insert_or_assign(*key, std::string(recording));
  }
  return voices;
}

std::string FormatLessonVoices(const std::vector<LessonVoiceLine>& lines) {
  std::string text =
      "# 快乐识字: the readings this lesson teaches where the sound bank keys another\n"
      "# character\trecording\treading\n";
  for (const LessonVoiceLine& line : lines)
    text += line.character + '\t' + line.recording + '\t' + line.reading + '\n';
  return text;
}

}  // namespace shizi
