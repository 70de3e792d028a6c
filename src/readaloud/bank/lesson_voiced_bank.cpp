// SPDX-License-Identifier: GPL-3.0-or-later
#include "readaloud/bank/lesson_voiced_bank.h"

#include <utility>

#include "platform/files/whole_file.h"

namespace shizi {

LessonVoicedBank::LessonVoicedBank(std::unique_ptr<const SoundBank> bank, LessonVoiceMap voices)
    : bank_(std::move(bank)), voices_(std::move(voices)) {}

std::optional<ByteBlock> LessonVoicedBank::RecordingFor(std::string_view unitKey) const {
  if (auto voice = voices_.find(unitKey); voice != voices_.end())
    if (std::optional<ByteBlock> recording = bank_->RecordingNamed(voice->second)) return recording;
  return bank_->RecordingFor(unitKey);
}

std::unique_ptr<const RecordingLookup> LoadBankWithLessonVoices(
    const std::string& bankPath, const std::filesystem::path& folder) {
  std::unique_ptr<const SoundBank> bank = LoadSoundBank(bankPath);
  try {
    const WholeFile file =
        ReadWholeFile((folder / kLessonVoiceFileName).string(), kMaxLessonVoiceFileBytes);
    if (!file) return bank;
    LessonVoiceMap voices = ParseLessonVoices(file.bytes);
    if (voices.empty()) return bank;
    return std::make_unique<LessonVoicedBank>(std::move(bank), std::move(voices));
  } catch (...) {
    // Only memory can fail here; the bank alone still reads every character.
    return bank;
  }
}

}  // namespace shizi
