// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window opened through the real toolkit (offscreen), a lesson bound
// to it through its screen with a recording speech stand-in, and small store files made in a
// temporary current folder.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "character_store.h"
#include "lesson/lesson.h"
#include "platform/fatal/fatal.h"
#include "platform/store/record_store.h"
#include "readaloud/engine/read_aloud_engine.h"
#include "screens/main_window_screen.h"
#include "temporary_folder.h"

namespace shizi::testing {

// One cell per field; texts are written as GBK. A field spec "k1:int" makes
// an integer field.
void MakeStoreFile(const std::string& file, const std::vector<std::string>& fields,
                   const std::vector<Row>& rowsUtf8);
// Ten-field character rows: character, pinyin, four words, four word pinyins.
std::vector<std::string> PageStoreFields();
Row CharacterRow(const std::string& character, const std::string& tag = "");
// The data password, as the lesson builds it.
std::string TestPassword();
// A field value as UTF-8, or "<int N>" for an integer.
std::string StoredText(const FieldValue& value);

struct Spoken {
  std::string text;  // UTF-8
  int speed;
  std::string pinyinShown;  // the pinyin label when speech was asked for
};

class LessonTest : public ::testing::Test {
 public:
  LessonTest();
  ~LessonTest() override;

  // Opens the main window with every handler bound to `lesson`.
  static void OpenMainWindow(Lesson& lesson);

  // The start-up sequence without the splash window and the sound.
  void Start();
  void ClickCharacter(int k);
  void ClickDisplay();
  void NextPage();
  void PreviousPage();

  std::string Label(std::string_view name) const;  // UTF-8
  std::array<std::string, 5> PageLabels() const;
  std::array<std::string, 9> DetailLabels() const;

 protected:
  // The current folder for the test; made first and removed last.
  TemporaryFolder folder_{TemporaryFolder::Enter::Yes};
  ScopedThrowingFatalHandler fatal_;
  RecordStore store_;
  MainWindowScreen screen_;
  std::vector<Spoken> spoken_;
  int stops_ = 0;
  // When set, speech also goes to this engine.
  ReadAloudEngine* engine_ = nullptr;
  Lesson lesson_;
};

}  // namespace shizi::testing
