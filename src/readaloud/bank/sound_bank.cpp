// SPDX-License-Identifier: GPL-3.0-or-later
#include "readaloud/bank/sound_bank.h"

#include "platform/executable_folder.h"

namespace shizi {
namespace {

const CHtDict* Find(const BankTable& table, std::string_view key) {
  auto it = table.find(key);
  return it == table.end() ? nullptr : it->second.entry;
}

}  // namespace

SoundBank::SoundBank(BankTables tables, std::unique_ptr<const MappedFile> file)
    : contents_(std::make_shared<const Contents>(Contents{std::move(file), std::move(tables)})) {}

const CHtDict* SoundBank::FindCharacter(std::string_view key) const {
  return Find(contents_->tables.characters, key);
}

const CHtDict* SoundBank::FindRecording(std::string_view name) const {
  return Find(contents_->tables.recordings, name);
}

std::optional<ByteBlock> SoundBank::RecordingFor(std::string_view unitKey) const {
  const CHtDict* character = FindCharacter(unitKey);
  if (character == nullptr) return std::nullopt;
  return RecordingNamed(character->m_strName);
}

std::optional<ByteBlock> SoundBank::RecordingNamed(std::string_view name) const {
  const CHtDict* recording = FindRecording(name);
  if (recording == nullptr || !recording->m_hData) return std::nullopt;
  ByteBlock block = recording->m_hData->view();
  block.keeper = contents_;
  return block;
}

std::unique_ptr<SoundBank> LoadSoundBank(const std::string& path) {
  try {
    if (std::unique_ptr<const MappedFile> file = MappedFile::Map(path)) {
      BankTables tables = ReadBankArchiveInPlace(file->bytes());
      return std::make_unique<SoundBank>(std::move(tables), std::move(file));
    }
    // A file that opens but cannot be mapped is read into memory instead.
    FileByteSource source(path);
    if (!source.isOpen()) return std::make_unique<SoundBank>(BankTables{});
    return std::make_unique<SoundBank>(ReadBankArchive(source));
  } catch (...) {
    // Only memory for the bank object itself can fail here; the reader
    // reports its own faults as damage.
    return std::make_unique<SoundBank>(BankTables{});
  }
}

std::string SoundBankPath() {
  const std::string folder = ExecutableFolder();
  return folder.empty() ? std::string{} : folder + "OroSound.dat";
}

}  // namespace shizi
