// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/lesson_voices.h"

#include <memory>

#include "readaloud/bank/lesson_voices.h"
#include "tools/lessonmaker/program_locations.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

// The bank the child program reads, which lies beside it: the maker's
// programs stand in another folder once installed.
std::string WriteWithTheChildProgramsBank(const fs::path& folder,
                                          const std::vector<LessonVoiceChoice>& choices) {
  const std::unique_ptr<SoundBank> bank =
      LoadSoundBank((ChildProgramPath().parent_path() / "OroSound.dat").string());
  if (bank->tables().recordings.empty())
    return "找不到声音库 OroSound.dat，无法确定字的读音。请重新安装快乐识字。";
  std::vector<LessonVoice> voices;
  voices.reserve(choices.size());
  for (const LessonVoiceChoice& choice : choices)
    voices.push_back({choice.character, choice.reading});
  return WriteLessonVoices(folder, voices, *bank);
}

}  // namespace

// The one place that names the writer of the voice file.
LessonVoicesWriter BuiltLessonVoices() { return WriteWithTheChildProgramsBank; }

}  // namespace shizi
