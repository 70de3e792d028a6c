// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shizi-lesson-editor/lesson_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QMenuBar>
#include <QTableWidget>
#include <cstdlib>

#include "lexicon_fixture.h"
#include "temporary_folder.h"

namespace {

using shizi::testing::TemporaryFolder;

// Waits for the window's queued work: the event it needs, with a bound
// generous for a busy machine.
bool WaitFor(const std::function<bool()>& done) {
  QDeadlineTimer deadline(30000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

QAction* Action(QWidget& window, const QString& text) {
  for (QAction* action : window.findChildren<QAction*>()) {
    if (action->text().startsWith(text)) return action;
  }
  return nullptr;
}

class LessonWindowTest : public ::testing::Test {
 protected:
  LessonWindowTest()
      : window_(shizi::LessonWindowSetup{.lexicon = shizi::testing::TestLexicon(),
                                         .shelf = folder_.path() / "lessons",
                                         .userFolder = folder_.path(),
                                         .builtIn = folder_.path() / "none",
                                         .firstGradeList = folder_.path() / "none",
                                         .voices = shizi::WriteNoLessonVoices}) {}

  QString Cell(int row, int column) const { return window_.table()->item(row, column)->text(); }

  TemporaryFolder folder_;
  shizi::LessonWindow window_;
};

TEST_F(LessonWindowTest, ShowsEachRowWithItsCheckAndHandsEditsToTheLesson) {
  window_.StartFromText("长妞");
  ASSERT_EQ(window_.table()->rowCount(), 2);
  EXPECT_EQ(Cell(0, 2), "长短");
  EXPECT_EQ(Cell(0, 10), "可以");
  EXPECT_EQ(Cell(1, 10), "请填写“妞”的读音");

  auto* chooser = qobject_cast<QComboBox*>(window_.table()->cellWidget(0, 1));
  ASSERT_NE(chooser, nullptr);
  chooser->setCurrentText("zhǎng");
  ASSERT_TRUE(WaitFor([&] { return Cell(0, 2) == "长大"; }));
  EXPECT_EQ(window_.draft().rows()[0].reading, "zhǎng");

  window_.table()->item(1, 1)->setText("niū");
  ASSERT_TRUE(WaitFor([&] { return Cell(1, 10).startsWith("第 1 个词是空的"); }));

  QAction* undo = Action(window_, "撤销");
  ASSERT_NE(undo, nullptr);
  undo->trigger();
  undo->trigger();
  ASSERT_TRUE(WaitFor([&] { return Cell(0, 2) == "长短" && Cell(1, 1).isEmpty(); }));
}

TEST_F(LessonWindowTest, AMistypedReadingKeepsTheWordsAndIsNamedByTheCheck) {
  window_.StartFromText("长");
  window_.table()->item(0, 1)->setText("zhang");
  ASSERT_TRUE(WaitFor([&] { return Cell(0, 10).startsWith("“长”没有读音 zhang"); }));
  EXPECT_EQ(Cell(0, 2), "长短");
  window_.table()->item(0, 1)->setText("zhǎng");
  ASSERT_TRUE(WaitFor([&] { return Cell(0, 2) == "长大"; }))
      << "a reading the lexicon has brings its words";
}

TEST_F(LessonWindowTest, ADraggedRowMovesInTheLesson) {
  window_.StartFromText("爸妈长");
  window_.table()->verticalHeader()->moveSection(2, 0);
  ASSERT_TRUE(WaitFor([&] { return Cell(0, 0) == "长"; }));
  EXPECT_EQ(window_.draft().rows()[0].character, "长");
  EXPECT_EQ(window_.table()->verticalHeader()->visualIndex(0), 0)
      << "the header shows the lesson's order";
}

}  // namespace

int main(int argc, char** argv) {
  // Listing the tests, too, runs this before any test property is set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
