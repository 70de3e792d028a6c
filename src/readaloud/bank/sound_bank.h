// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The loaded sound bank: the character table and the recording table with
// the entries they stand for. Made once by LoadSoundBank, then only read:
// any number of speaking tasks may look things up at once without a lock.
// Entries and their data blocks live as long as the bank, and a recording
// handed out by RecordingFor holds them (with the mapped file they may lie
// in) for as long as it is kept: a voice still playing one when the bank
// goes keeps its bytes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "readaloud/bank/bank_tables.h"
#include "readaloud/bank/mapped_file.h"
#include "readaloud/recording_lookup.h"

namespace shizi {

class SoundBank final : public RecordingLookup {
 public:
  // `file`: the mapped bytes the tables' blocks are lent from, if any.
  explicit SoundBank(BankTables tables, std::unique_ptr<const MappedFile> file = nullptr);
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Character table → its entry's m_strName → recording table → data block.
  std::optional<ByteBlock> RecordingFor(std::string_view unitKey) const override;
  // The data block of the recording-table entry `name`, held as RecordingFor
  // holds it; nothing for a missing or null entry or one without data.
  std::optional<ByteBlock> RecordingNamed(std::string_view name) const;

  // The entry under a key, or null for a missing key or a null entry.
  const CHtDict* FindCharacter(std::string_view key) const;
  const CHtDict* FindRecording(std::string_view name) const;

  const BankTables& tables() const { return contents_->tables; }
  bool damaged() const { return contents_->tables.damage.has_value(); }

 private:
  struct Contents {
    std::unique_ptr<const MappedFile> file;  // goes after the tables that point into it
    BankTables tables;
  };
  std::shared_ptr<const Contents> contents_;
};

// Reads the bank file at `path`, mapped, so that its recordings stay where
// they lie in the file. A file that cannot be opened gives two empty
// tables; a damaged one gives what was whole before the damage. Never
// throws.
std::unique_ptr<SoundBank> LoadSoundBank(const std::string& path);

// "OroSound.dat" in the folder of the running executable; the bank is looked
// for only there, never in the current folder. Empty when the executable's
// path cannot be found.
std::string SoundBankPath();

}  // namespace shizi
