// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson/lesson.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "characterdata/character_field_names.h"
#include "lesson/saved_page.h"
#include "lesson/working_copy_error.h"
#include "platform/fatal/fatal.h"
#include "platform/password/data_password.h"

namespace shizi {
namespace {

constexpr std::string_view kPageFile = "sz1.sys";
constexpr std::string_view kPageStore = "sz1";
constexpr std::string_view kWorkingFile = "sz2.sys";
constexpr std::string_view kLookupStore = "sz2";
constexpr int kSpeechSpeed = 50;
// The slowest speed pauses 990 ms after each character, longer than the
// longest recording in the bank (0.94 s), so no character is cut off by
// the next; about one a second is also the pace at which a small child
// points and reads along.
constexpr int kPageReadingSpeed = 1;

// A field the lesson shows must be a text; anything else stops the program.
std::string TextOf(FieldValue value) {
  if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
  RaiseFatal(fatal_message::kTypeMismatchCode, fatal_message::kTypeMismatch);
}

bool OpenWithDataPassword(RecordStore& store, std::string_view file, Access access) {
  DataPassword password;
  return store.OpenStore(file, password.text(), access);
}

// The character's own field first, then the nine details in the order a
// match shows them.
constexpr const CharacterFieldName& kCharacterField = kCharacterFieldNames[0];
constexpr std::span<const CharacterFieldName> kDetailFields{kCharacterFieldNames.begin() + 1,
                                                            kCharacterFieldNames.end()};
static_assert(kDetailFields.size() == 9);

std::string& DetailOf(CharacterDetails& details, std::size_t detailField) {
  if (detailField == 0) return details.pinyin;
  if (detailField <= 4) return details.words[detailField - 1];
  return details.wordPinyins[detailField - 5];
}

[[noreturn]] void StopWithoutWorkingCopy(int error) {
  std::error_code ignored;
  const std::string folder = std::filesystem::current_path(ignored).string();
  // In a folder that several users share, a copy another user left behind
  // refuses the write; "not allowed to write here" would send the user
  // after the folder's rights, which are not the trouble.
  if (const std::optional<std::string> owner = OtherUsersFileInTheWay(kWorkingFile, error))
    RaiseFatal(0, OtherUsersWorkingCopyMessage(folder, *owner));
  RaiseFatal(0, WorkingCopyErrorMessage(folder, error));
}

}  // namespace

Lesson::Lesson(RecordStore& store, MainWindowView& view, Speech speech,
               CharacterShown characterShown)
    : store_(store),
      view_(view),
      speech_(std::move(speech)),
      characterShown_(std::move(characterShown)) {}

void Lesson::PrepareWorkingCopy() {
  // The copy keeps the fields' page-store names; renaming them needs an
  // exclusive open of the copy, which sz1.sys itself never gets.
  const bool dataOpened = OpenWithDataPassword(store_, kPageFile, Access::Shared);
  const bool copied = store_.CopyRecords(kWorkingFile);
  store_.CloseStore();
  // Character data that cannot be read stops the program at the first
  // page. Readable data without a working copy would look fine until the
  // first click and then stop with a message that names no cause, on every
  // start: that is said now, before the main window shows.
  if (dataOpened && !copied) StopWithoutWorkingCopy(store_.LastWriteError());
  const bool exclusive = OpenWithDataPassword(store_, kWorkingFile, Access::Exclusive);
  for (const CharacterFieldName& field : kCharacterFieldNames)
    store_.RenameField(field.pageName, field.workingName);
  const bool renamed = store_.CloseStore();
  if (dataOpened && !(exclusive && renamed)) {
    // A copy without its new names is no working copy: leave none behind,
    // unless it could not be opened, when it may be another opener's.
    if (!exclusive) StopWithoutWorkingCopy(store_.LastOpenError());
    const int error = store_.LastWriteError();
    store_.DeleteStoreFile(kWorkingFile);
    StopWithoutWorkingCopy(error);
  }
}

void Lesson::FillPage() {
  // After the first page the file is already open, so this open fails and
  // leaves the cursor where paging stands.
  OpenWithDataPassword(store_, kPageFile, Access::Shared);
  store_.SelectStore(kPageStore);
  shownPageFirstRecord_ = store_.RecordNumber();
  std::array<std::string, kPageSize> page;
  for (std::string& character : page) {
    character = TextOf(store_.ReadField(kCharacterField.pageName));
    store_.SkipRecords();
  }
  view_.ShowPage(page);
}

void Lesson::ShowFirstPage() {
  store_.SelectStore(kPageStore);
  store_.GoToRecord(1);
  FillPage();
}

void Lesson::CopyCharacterToDisplay(int k) {
  const std::string character = view_.PageCharacter(k - 1);
  view_.ShowCharacter(character);
  if (characterShown_) characterShown_(character);
}

void Lesson::EndPageReading() {
  if (pageReading_) speech_.endTask(*pageReading_);
  pageReading_.reset();
}

std::uint64_t Lesson::SelectCharacterLabel(int k) {
  // Before the lookup, which label 1 makes before it speaks: the page
  // reading must not go on meanwhile.
  EndPageReading();
  CopyCharacterToDisplay(k);
  if (k == 1) {
    LookUpCharacter();
    return SpeakDisplay();
  }
  const std::uint64_t reading = SpeakDisplay();
  LookUpCharacter();
  return reading;
}

std::uint64_t Lesson::SpeakDisplay() {
  EndPageReading();
  return speech_.startTextPl(view_.CharacterShown(), kSpeechSpeed);
}

void Lesson::LookUpCharacter() {
  // Nothing changes the grid's character during the scan: read it once,
  // not once for each of possibly many thousand records.
  const std::string shown = view_.CharacterShown();
  ForEachMatch(
      [&shown](const std::string& character) { return character == shown; },
      [this](const std::string&, const CharacterDetails& details) { view_.ShowDetails(details); });
}

std::array<std::string, kPageSize> Lesson::ReadingsOf(
    const std::array<std::string, kPageSize>& characters) {
  std::array<std::string, kPageSize> readings;
  // One scan for the whole plank, however many records the copy holds.
  ForEachMatch(
      [&characters](const std::string& character) {
        return std::find(characters.begin(), characters.end(), character) != characters.end();
      },
      [&](const std::string& character, const CharacterDetails& details) {
        for (int k = 0; k < kPageSize; ++k)
          if (characters[k] == character) readings[k] = details.pinyin;
      });
  return readings;
}

void Lesson::ForEachMatch(const std::function<bool(const std::string& character)>& wanted,
                          const MatchFound& found) {
  OpenWithDataPassword(store_, kWorkingFile, Access::Shared);
  store_.SelectStore(kLookupStore);
  const std::int64_t records = store_.RecordCount();
  for (std::int64_t i = 0; i < records; ++i) {
    const std::string character = TextOf(store_.ReadField(kCharacterField.workingName));
    if (wanted(character)) {
      CharacterDetails details;
      for (std::size_t field = 0; field < kDetailFields.size(); ++field)
        DetailOf(details, field) = TextOf(store_.ReadField(kDetailFields[field].workingName));
      found(character, details);
    }
    store_.SkipRecords();
  }
  store_.CloseStore();
}

void Lesson::ExitStep() {
  store_.CloseStore(kPageStore);
  store_.DeleteStoreFile(kWorkingFile);
  view_.Close();
}

void Lesson::ReadPageAloud() {
  std::string page;
  for (int k = 0; k < kPageSize; ++k) page += view_.PageCharacter(k);
  EndPageReading();
  pageReading_ = speech_.startTextPl(page, kPageReadingSpeed);
}

void Lesson::StopReading() {
  speech_.stopPlayS();
  pageReading_.reset();
}

std::optional<std::string> Lesson::SavePage() {
  int error = 0;
  if (WriteSavedPage(shownPageFirstRecord_, &error)) return std::nullopt;
  std::error_code ignored;
  return SavePageFailureMessage(std::filesystem::current_path(ignored).string(), error,
                                ReadSavedPage().has_value());
}

void Lesson::OpenSavedPage() {
  store_.SelectStore(kPageStore);
  const std::optional<std::int64_t> saved = ReadSavedPage();
  // A page beyond the data (a saved end page, or a shorter character file
  // since) counts as nothing saved.
  if (!saved || !store_.GoToRecord(*saved) || *saved > store_.RecordCount()) store_.GoToRecord(1);
  FillPage();
}

}  // namespace shizi
