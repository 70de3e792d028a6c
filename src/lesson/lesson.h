// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lesson flow on the main window: the working copy of the character
// data, paging through the characters five at a time, and the details of a
// selected character. Every step runs on the interface thread, one event at
// a time, and looks at no result of the record store: a failure shows only
// later, as the fatal error box.
#include <functional>
#include <string_view>

#include "platform/store/record_store.h"

namespace shizi {

// Hands a text to the read-aloud engine (StartTextPl) and returns at once.
using StartSpeech = std::function<void(std::string_view text, int speed)>;

class Lesson {
 public:
  // Both must outlive the lesson.
  Lesson(RecordStore& store, StartSpeech startTextPl);

  // Makes sz2.sys from sz1.sys with fields a2 to j2; leaves no store open.
  void PrepareWorkingCopy();
  // Shows the five records after the page store's cursor.
  void FillPage();
  // The previous-page label: back to the first page.
  void ShowFirstPage();
  // Character label k (1 to 5): label 1 looks up before speaking, the others
  // speak first, so their speech starts before the scan.
  void SelectCharacterLabel(int k);
  // The display label: read its character aloud again.
  void SpeakDisplay();
  // Fills the details labels from the last record of the working copy whose
  // a2 is the display label's text.
  void LookUpCharacter();
  // The exit label: closes the data, deletes the working copy and closes
  // the main window.
  void ExitStep();

 private:
  void SelectCharacter(int k);

  RecordStore& store_;
  StartSpeech startTextPl_;
};

}  // namespace shizi
