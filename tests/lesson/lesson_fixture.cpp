// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/lesson/lesson_fixture.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

#include "lesson/data_password.h"
#include "platform/text/text_codec.h"
#include "platform/toolkit/toolkit.h"
#include "screens/main_window_layout.h"
#include "screens/main_window_names.h"

namespace shizi::testing {
namespace mw = main_window;

std::vector<std::string> PageStoreFields() {
  return {"a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1", "i1", "j1"};
}

Row CharacterRow(const std::string& c, const std::string& tag) {
  Row row{c, "pinyin-" + c + tag};
  for (int i = 1; i <= 4; ++i) row.push_back("word" + std::to_string(i) + "-" + c + tag);
  for (int i = 1; i <= 4; ++i) row.push_back("wpy" + std::to_string(i) + "-" + c + tag);
  return row;
}

std::string TestPassword() { return std::string(DataPassword().text()); }

std::string StoredText(const FieldValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return GbkToUtf8(*text);
  return "<int " + std::to_string(std::get<std::int64_t>(value)) + ">";
}

namespace {

// A new empty folder of its own. Not named after the test: the names of
// parameterised tests hold a '/', which would make a folder inside another
// that removing the inner one leaves behind.
std::filesystem::path MakeTestFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "shizi-lesson-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::filesystem::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
  return pattern;
}

}  // namespace

LessonTest::LessonTest()
    : folder_(MakeTestFolder()),
      previousFolder_(std::filesystem::current_path()),
      lesson_(store_, {.startTextPl =
                           [this](std::string_view text, int speed) {
                             spoken_.push_back({GbkToUtf8(text), speed, Label(mw::kPinyinLabel)});
                             if (engine_) engine_->StartTextPl(text, speed);
                           },
                       .stopPlayS =
                           [this] {
                             ++stops_;
                             if (engine_) engine_->StopPlayS();
                           }}) {
  static bool toolkitReady = (ui::InitToolkit(), true);
  (void)toolkitReady;
  std::filesystem::current_path(folder_);
  OpenMainWindow(lesson_);
}

void LessonTest::OpenMainWindow(Lesson& lesson) {
  MainWindowActions on;
  on.nextPage = [&lesson] { lesson.FillPage(); };
  on.previousPage = [&lesson] { lesson.ShowFirstPage(); };
  for (int k = 1; k <= 5; ++k) on.characterLabel[k - 1] = [&lesson, k] { lesson.SelectCharacterLabel(k); };
  on.displayLabel = [&lesson] { lesson.SpeakDisplay(); };
  on.exit = [&lesson] { lesson.ExitStep(); };
  on.play = [&lesson] { lesson.ReadPageAloud(); };
  on.stop = [&lesson] { lesson.StopReading(); };
  on.save = [&lesson] { lesson.SavePage(); };
  on.openSaved = [&lesson] { lesson.OpenSavedPage(); };
  ui::OpenWindowForTest(MainWindowLayout(on));
}

LessonTest::~LessonTest() {
  ui::CloseAllWindowsForTest();
  std::filesystem::current_path(previousFolder_);
  std::filesystem::remove_all(folder_);
}

void LessonTest::Start() {
  lesson_.PrepareWorkingCopy();
  lesson_.FillPage();
}

void LessonTest::ClickCharacter(int k) {
  ui::RaiseEventForTest(mw::kWindow, mw::kCharacterLabels[k - 1], ui::Event::LeftButtonDown);
}
void LessonTest::ClickDisplay() {
  ui::RaiseEventForTest(mw::kWindow, mw::kDisplayLabel, ui::Event::LeftButtonDown);
}
void LessonTest::NextPage() {
  ui::RaiseEventForTest(mw::kWindow, mw::kNextPageLabel, ui::Event::LeftButtonDown);
}
void LessonTest::PreviousPage() {
  ui::RaiseEventForTest(mw::kWindow, mw::kPreviousPageLabel, ui::Event::LeftButtonDown);
}

std::string LessonTest::Label(std::string_view name) const {
  ui::PropertyValue v = ui::ReadProperty(mw::kWindow, name, ui::kText);
  const std::string* text = std::get_if<std::string>(&v);
  return text ? GbkToUtf8(*text) : "<no text property>";
}

std::array<std::string, 5> LessonTest::PageLabels() const {
  std::array<std::string, 5> out;
  for (int k = 0; k < 5; ++k) out[k] = Label(mw::kCharacterLabels[k]);
  return out;
}

std::array<std::string, 9> LessonTest::DetailLabels() const {
  std::array<std::string, 9> out;
  out[0] = Label(mw::kPinyinLabel);
  for (int i = 0; i < 4; ++i) out[1 + i] = Label(mw::kWordLabels[i]);
  for (int i = 0; i < 4; ++i) out[5 + i] = Label(mw::kWordPinyinLabels[i]);
  return out;
}

}  // namespace shizi::testing
