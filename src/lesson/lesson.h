// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lesson flow on the main window: the working copy of the character
// data, paging through the characters five at a time, and the details of a
// selected character. Every step runs on the interface thread, one event at
// a time. It looks at no result of the record store's reads and moves: a
// failure there shows later, as the fatal error box. Only the making of the
// working copy checks what it did, so that a copy that cannot be made is
// said at start, with its cause.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lesson/main_window_view.h"
#include "platform/store/record_store.h"

namespace shizi {

// The read-aloud engine as the lesson uses it: StartTextPl hands a text over,
// returns at once and names the speaking task it started; StopPlayS ends
// every task started before it; endTask ends one task. An ended task speaks
// no further character, and its recording stops sounding. A member left
// out does nothing: Speech{} is a lesson without sound.
struct Speech {
  std::function<std::uint64_t(std::string_view text, int speed)> startTextPl =
      [](std::string_view, int) { return std::uint64_t{0}; };
  std::function<void()> stopPlayS = [] {};
  std::function<void(std::uint64_t task)> endTask = [](std::uint64_t) {};
};

class Lesson {
 public:
  // Told whenever the grid is given a character, the same or another.
  using CharacterShown = std::function<void(const std::string& character)>;

  // The store and the view must outlive the lesson.
  Lesson(RecordStore& store, MainWindowView& view, Speech speech,
         CharacterShown characterShown = {});

  // Makes sz2.sys from sz1.sys with fields a2 to j2; leaves no store open.
  void PrepareWorkingCopy();
  // Shows the five records after the page store's cursor.
  void FillPage();
  // The previous-page label: back to the first page.
  void ShowFirstPage();
  // Character label k (1 to 5): label 1 looks up before speaking, the others
  // speak first, so their speech starts before the scan. Returns the
  // speaking task that reads it.
  std::uint64_t SelectCharacterLabel(int k);
  // The display label: read its character aloud again. Returns the
  // speaking task that reads it.
  std::uint64_t SpeakDisplay();
  // Shows the details of the last record of the working copy whose a2 is
  // the character the grid shows.
  void LookUpCharacter();
  // The pinyin of each of `characters` (GBK) as the same lookup would show
  // it, without showing it; empty for one the data has no record of.
  std::array<std::string, kPageSize> ReadingsOf(
      const std::array<std::string, kPageSize>& characters);
  // The exit label: closes the data, deletes the working copy and closes
  // the main window.
  void ExitStep();

  // The play button: the five characters of the page, in order, each heard
  // to its end. It takes the place of a page reading still going on.
  void ReadPageAloud();
  // The stop button: ends every speaking task, whatever follows.
  void StopReading();
  // The save button: remembers the page shown. Nothing when it did;
  // otherwise what the user is to be told (the page saved before, if any,
  // stays as it was).
  std::optional<std::string> SavePage();
  // The open-saved button: the remembered page, or the first page when
  // nothing usable is saved.
  void OpenSavedPage();

 private:
  // The plank's character k into the grid; says so to whoever listens.
  void CopyCharacterToDisplay(int k);
  // A character chosen while the page is read out takes the page reading's
  // place: the two would otherwise interleave.
  void EndPageReading();
  // The details of every record of the working copy whose a2 is wanted,
  // in the copy's order.
  using MatchFound =
      std::function<void(const std::string& character, const CharacterDetails& details)>;
  void ForEachMatch(const std::function<bool(const std::string& character)>& wanted,
                    const MatchFound& found);

  RecordStore& store_;
  MainWindowView& view_;
  Speech speech_;
  CharacterShown characterShown_;
  // Record number of the first character on the page shown.
  std::int64_t shownPageFirstRecord_ = 1;
  // The speaking task of the last page reading, until something ends it.
  std::optional<std::uint64_t> pageReading_;
};

}  // namespace shizi
