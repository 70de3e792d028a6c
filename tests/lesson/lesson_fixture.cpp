// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/lesson/lesson_fixture.h"

#include "platform/password/data_password.h"
#include "platform/text/text_codec.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/toolkit_testing.h"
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

LessonTest::LessonTest()
    : lesson_(store_, screen_,
              {.startTextPl =
                   [this](std::string_view text, int speed) {
                     spoken_.push_back({GbkToUtf8(text), speed, Label(mw::kPinyinLabel)});
                     return engine_ ? engine_->StartTextPl(text, speed) : spoken_.size();
                   },
               .stopPlayS =
                   [this] {
                     ++stops_;
                     if (engine_) engine_->StopPlayS();
                   },
               .endTask =
                   [this](std::uint64_t task) {
                     if (engine_) engine_->EndTask(task);
                   }}) {
  static bool toolkitReady = (ui::InitToolkit(), true);
  (void)toolkitReady;
  OpenMainWindow(lesson_);
}

void LessonTest::OpenMainWindow(Lesson& lesson) {
  MainWindowActions on;
  on.nextPage = [&lesson] { lesson.FillPage(); };
  on.previousPage = [&lesson] { lesson.ShowFirstPage(); };
  for (int k = 1; k <= 5; ++k)
    on.characterLabel[k - 1] = [&lesson, k] { lesson.SelectCharacterLabel(k); };
  on.displayLabel = [&lesson] { lesson.SpeakDisplay(); };
  on.exit = [&lesson] { lesson.ExitStep(); };
  on.play = [&lesson] { lesson.ReadPageAloud(); };
  on.stop = [&lesson] { lesson.StopReading(); };
  on.save = [&lesson] { lesson.SavePage(); };
  on.openSaved = [&lesson] { lesson.OpenSavedPage(); };
  ui::OpenWindowForTest(MainWindowLayout(on));
}

LessonTest::~LessonTest() { ui::CloseAllWindowsForTest(); }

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
