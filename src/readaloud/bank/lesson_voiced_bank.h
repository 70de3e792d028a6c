// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound bank as a lesson with a voice file hears it: a character the
// file names is read with the recording the file gives it, every other one
// as the bank keys it. Made once, then only read, like the bank: any number
// of speaking tasks may look things up at once without a lock.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "readaloud/bank/lesson_voice_file.h"
#include "readaloud/bank/sound_bank.h"
#include "readaloud/recording_lookup.h"

namespace shizi {

class LessonVoicedBank final : public RecordingLookup {
 public:
  LessonVoicedBank(std::unique_ptr<const SoundBank> bank, LessonVoiceMap voices);

  // The lesson's recording for a character it names, when the bank holds a
  // recording of that name with data; otherwise the bank's own, so that a
  // voice file naming a recording the bank lacks never silences a
  // character.
  std::optional<ByteBlock> RecordingFor(std::string_view unitKey) const override;

 private:
  std::unique_ptr<const SoundBank> bank_;
  LessonVoiceMap voices_;
};

// The bank at `bankPath`, heard through the lesson voice file in `folder`
// when that folder holds one with at least one usable line; otherwise the
// bank itself. A voice file that cannot be read is left aside. Never throws.
std::unique_ptr<const RecordingLookup> LoadBankWithLessonVoices(
    const std::string& bankPath, const std::filesystem::path& folder);

}  // namespace shizi
