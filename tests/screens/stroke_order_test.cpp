// SPDX-License-Identifier: GPL-3.0-or-later
// The pencil's drawing on the real main window (offscreen), through the
// main window's screen as the program binds it, with the committed stroke
// data, an injected clock and the stroke timer ticked by hand: what the
// grid shows frame by frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <fstream>
#include <iterator>

#include "flows/stroke_order.h"
#include "pencil_without_strokes.h"
#include "platform/text/text_codec.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/toolkit_testing.h"
#include "screens/main_window_layout.h"
#include "screens/main_window_names.h"
#include "screens/main_window_screen.h"
#include "tools/shizi-strokes/stroke_text.h"

namespace shizi {
namespace {

namespace mw = main_window;
using std::chrono::milliseconds;

const StrokeLibrary& CommittedStrokes() {
  static const StrokeLibrary library = [] {
    std::ifstream in(SHIZI_STROKE_TEXT_PATH, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto parsed = ParseStrokeText(text);
    return std::holds_alternative<StrokeLibrary>(parsed) ? std::get<StrokeLibrary>(parsed)
                                                         : StrokeLibrary{};
  }();
  return library;
}

class StrokeOrderTest : public ::testing::Test {
 protected:
  // The drawing as the program binds it, over `library`.
  void Open(StrokeLibrary library) {
    static bool ready = (ui::InitToolkit(), true);
    (void)ready;
    drawing_.emplace(
        screen_, [library] { return library; }, [this] { return now_; });
    MainWindowActions on;
    on.pencil = [this] { drawing_->Start(); };
    on.strokeTick = [this] { drawing_->Tick(); };
    on.displayLabel = [this] { ++displayClicks_; };
    ASSERT_TRUE(ui::OpenWindowForTest(MainWindowLayout(on)));
  }
  ~StrokeOrderTest() override {
    ui::CloseAllWindowsForTest();
    ui::ProcessEventsForTest();
  }

  static QWidget* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QString::fromUtf8(mw::kWindow.data(), mw::kWindow.size())) return w;
    return nullptr;
  }
  // The writing grid: the display label's rectangle.
  static QImage Grid() {
    ui::ProcessEventsForTest();
    return MainWindow()
        ->grab(QRect(170, 200, 127, 112))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // What a click on a character label does to the grid.
  void Show(const char* utf8) {
    const std::string gbk = Utf8ToGbk(utf8).value();
    screen_.ShowCharacter(gbk);
    drawing_->CharacterShown(gbk);
  }
  static std::string DisplayLabel() {
    const ui::PropertyValue text = ui::ReadProperty(mw::kWindow, mw::kDisplayLabel, ui::kText);
    return std::holds_alternative<std::string>(text) ? GbkToUtf8(std::get<std::string>(text))
                                                     : "<no text>";
  }
  static void ClickPencil() {
    ui::RaiseEventForTest(mw::kWindow, mw::kPencilLabel, ui::Event::LeftButtonDown);
  }
  void TickAt(int ms) {
    now_ = milliseconds(ms);
    ui::RaiseEventForTest(mw::kWindow, mw::kStrokeTimer, ui::Event::Periodic);
  }
  static ui::PropertyValue Shown() {
    return ui::ReadProperty(mw::kWindow, mw::kStrokeBoard, ui::kStrokesShown);
  }
  static ui::PropertyValue TimerPeriod() {
    return ui::ReadProperty(mw::kWindow, mw::kStrokeTimer, ui::kPeriod);
  }

  milliseconds now_{10'000};
  MainWindowScreen screen_;
  std::optional<StrokeOrderDrawing> drawing_;
  int displayClicks_ = 0;
};

TEST_F(StrokeOrderTest, FramesChangeOverTimeAndTheLastLeavesTheGridAsBefore) {
  Open(CommittedStrokes());
  Show("三");
  const QImage before = Grid();
  EXPECT_EQ(TimerPeriod(), ui::PropertyValue(0)) << "no timer runs before the click";

  ClickPencil();
  EXPECT_EQ(TimerPeriod(), ui::PropertyValue(40));
  QImage previous = Grid();
  EXPECT_NE(previous, before) << "the faint character hides the label's own";
  // Strokes 1, 2 and 3 halfway and finished.
  for (int ms : {550, 800, 1300, 1550, 2050, 2300}) {
    TickAt(10'000 + ms);
    const QImage frame = Grid();
    EXPECT_NE(frame, previous) << ms << " ms";
    EXPECT_NE(frame, before) << ms << " ms";
    previous = frame;
  }
  TickAt(10'000 + 2999);
  EXPECT_EQ(Shown(), ui::PropertyValue(3000)) << "the whole character stays a moment";
  TickAt(10'000 + 3000);
  EXPECT_EQ(Shown(), ui::PropertyValue(-1));
  EXPECT_EQ(TimerPeriod(), ui::PropertyValue(0)) << "nothing ticks once it is over";
  EXPECT_EQ(Grid(), before);
}

TEST_F(StrokeOrderTest, AnotherCharacterInTheGridEndsTheDrawing) {
  Open(CommittedStrokes());
  Show("人");
  const QImage person = Grid();
  Show("三");
  ClickPencil();
  TickAt(10'000 + 600);
  ASSERT_EQ(Shown(), ui::PropertyValue(600));
  Show("人");  // what a click on a character label does
  TickAt(10'000 + 640);
  EXPECT_EQ(Shown(), ui::PropertyValue(-1));
  EXPECT_EQ(TimerPeriod(), ui::PropertyValue(0));
  EXPECT_EQ(Grid(), person);
}

// The board covers the grid's label without touching it: the label keeps
// its character, which the screen answers while the drawing goes on.
TEST_F(StrokeOrderTest, TheGridsLabelKeepsItsCharacterUnderTheBoard) {
  Open(CommittedStrokes());
  Show("三");
  ClickPencil();
  TickAt(10'000 + 600);
  EXPECT_EQ(DisplayLabel(), "三");
  EXPECT_EQ(GbkToUtf8(screen_.CharacterShown()), "三");
  TickAt(10'000 + 3000);
  ASSERT_EQ(Shown(), ui::PropertyValue(-1));
  EXPECT_EQ(DisplayLabel(), "三");
}

TEST_F(StrokeOrderTest, ASecondClickStartsAgain) {
  Open(CommittedStrokes());
  Show("三");
  ClickPencil();
  TickAt(10'000 + 1300);
  ASSERT_EQ(Shown(), ui::PropertyValue(1500));
  ClickPencil();
  EXPECT_EQ(Shown(), ui::PropertyValue(0));
  TickAt(10'000 + 1300 + 550);
  EXPECT_EQ(Shown(), ui::PropertyValue(500));
}

TEST_F(StrokeOrderTest, WithoutStrokeDataThePencilDoesNothing) {
  for (const testing::PencilWithoutStrokes& c : testing::kPencilWithoutStrokes) {
    Open(c.withData ? CommittedStrokes() : StrokeLibrary{});
    Show(c.shown);
    const QImage before = Grid();
    ClickPencil();
    TickAt(10'000 + 600);
    EXPECT_EQ(Shown(), ui::PropertyValue(-1)) << c.name;
    EXPECT_EQ(TimerPeriod(), ui::PropertyValue(0)) << c.name;
    EXPECT_EQ(Grid(), before) << c.name;
    ui::CloseAllWindowsForTest();
    ui::ProcessEventsForTest();
  }
}

TEST_F(StrokeOrderTest, MouseClicksReachThePencilAndTheLabelUnderTheDrawing) {
  Open(CommittedStrokes());
  Show("三");
  QWindow* window = MainWindow()->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 250));  // on the painted pencil
  ASSERT_EQ(Shown(), ui::PropertyValue(0));
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(233, 256));  // the middle of the grid
  EXPECT_EQ(displayClicks_, 1) << "the display label still speaks while the board covers it";
  EXPECT_EQ(Shown(), ui::PropertyValue(0)) << "and the drawing goes on";
}

}  // namespace
}  // namespace shizi
