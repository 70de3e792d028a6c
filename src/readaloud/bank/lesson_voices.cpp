// SPDX-License-Identifier: GPL-3.0-or-later
#include "readaloud/bank/lesson_voices.h"

#include <cerrno>
#include <map>
#include <optional>
#include <system_error>

#include "platform/replacement/file_replacement.h"
#include "readaloud/bank/lesson_voice_file.h"
#include "tools/curriculum/pinyin_syllable.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& text) { return "“" + text + "”"; }

// Why a file could not be written or removed, in words a parent follows.
std::string SystemReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "没有写入这个文件夹的权限";
    case ENOSPC:
    case EDQUOT:
      return "磁盘已满";
    case EWOULDBLOCK:
      return "另一个程序正在使用这个文件";
    case ENOENT:
    case ENOTDIR:
      return "这个文件夹不存在";
    default:
      return "系统错误 " + std::to_string(error);
  }
}

std::string CannotWrite(const fs::path& folder, int error) {
  return "无法在文件夹" + Quoted(folder.string()) + "里保存读音文件 " + kLessonVoiceFileName +
         "（" + SystemReason(error) + "）。请选择一个可以写入的文件夹，再保存一次。";
}

// A voice that differs from the bank's key: its line, or the message that
// says why it cannot be given.
struct Checked {
  std::optional<LessonVoiceLine> line;  // none when the bank reads it so already
  std::string problem;
};

Checked Check(const LessonVoice& voice, const SoundBank& bank) {
  const std::optional<std::string> key = LessonVoiceKey(voice.character);
  if (!key)
    return {.problem = Quoted(voice.character) + "不是一个能读出来的汉字。请删掉它，再保存一次。"};
  const std::optional<std::string> recording = NumberedSyllable(voice.reading);
  if (!recording || !IsRecordingName(*recording))
    return {.problem = Quoted(voice.character) + "的读音" + Quoted(voice.reading) +
                       "不是一个带声调的拼音音节。请改正读音，例如 zhǎng。"};
  if (!bank.RecordingNamed(*recording))
    return {.problem = "声音库里没有读音" + Quoted(voice.reading) + "的录音，" +
                       Quoted(voice.character) + "读不出来。请给它换一个读音，或者删掉这个字。"};
  const CHtDict* keyed = bank.FindCharacter(*key);
  if (keyed != nullptr && keyed->m_strName == *recording) return {};
  return {.line = LessonVoiceLine{voice.character, *recording, voice.reading}};
}

}  // namespace

std::string WriteLessonVoices(const fs::path& folder, const std::vector<LessonVoice>& voices) {
  const std::unique_ptr<SoundBank> bank = LoadSoundBank(SoundBankPath());
  if (bank->tables().recordings.empty())
    return "找不到声音库 OroSound.dat，无法确定字的读音。请重新安装快乐识字。";
  return WriteLessonVoices(folder, voices, *bank);
}

std::string WriteLessonVoices(const fs::path& folder, const std::vector<LessonVoice>& voices,
                              const SoundBank& bank) {
  // A character named twice is read as its last voice says, as the bank
  // and the reader of the file take it; it keeps its first place.
  std::vector<LessonVoiceLine> lines;
  std::map<std::string, std::size_t> lineOf;
  for (const LessonVoice& voice : voices) {
    Checked checked = Check(voice, bank);
    if (!checked.problem.empty()) return checked.problem;
    LessonVoiceLine line = checked.line.value_or(LessonVoiceLine{});
    const auto [at, isNew] = lineOf.try_emplace(voice.character, lines.size());
    if (isNew)
      lines.push_back(std::move(line));
    else
      lines[at->second] = std::move(line);
  }
  // Characters the bank reads so already need no line.
  std::erase_if(lines, [](const LessonVoiceLine& line) { return line.recording.empty(); });

  const fs::path target = folder / kLessonVoiceFileName;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return CannotWrite(folder, error ? error.value() : ENOTDIR);
  if (lines.empty()) {
    // Nothing to say: a file left from an earlier version of the lesson
    // would read its characters in readings the lesson no longer teaches.
    if (!fs::remove(target, error) && error) return CannotWrite(folder, error.value());
    return "";
  }
  int failure = 0;
  if (!ReplaceFile(target, FormatLessonVoices(lines), TargetLock::Check, &failure))
    return CannotWrite(folder, failure);
  return "";
}

}  // namespace shizi
