// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a lesson's voice file (lesson_voice_file.h), for the lesson maker:
// which of the lesson's characters are read in another reading than the one
// the sound bank keys them under, and with which of the bank's recordings.
#include <filesystem>
#include <string>
#include <vector>

#include "readaloud/bank/sound_bank.h"

namespace shizi {

struct LessonVoice {
  std::string character;  // one character, UTF-8
  std::string reading;    // toned pinyin with marks, e.g. "zhǎng" (neutral tone: no mark)
};

// Writes the lesson's voice file into `folder` (replacing it whole,
// atomically), or removes a stale one when every character is read as the
// bank keys it. Returns "" on success, else a message in Chinese saying what
// to do (e.g. the bank has no recording of that reading); the folder is
// then left as it was. Uses the sound bank beside the running program.
std::string WriteLessonVoices(const std::filesystem::path& folder,
                              const std::vector<LessonVoice>& voices);

// The same against a bank the caller has loaded.
std::string WriteLessonVoices(const std::filesystem::path& folder,
                              const std::vector<LessonVoice>& voices, const SoundBank& bank);

}  // namespace shizi
