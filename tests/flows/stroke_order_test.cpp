// SPDX-License-Identifier: GPL-3.0-or-later
// The pencil's drawing against a fake main window, with an injected clock:
// its pace, its frames and what ends it.
#include <gtest/gtest.h>

#include "fake_main_window.h"
#include "flows/stroke_order.h"
#include "pencil_without_strokes.h"
#include "platform/text/text_codec.h"

namespace shizi::testing {
namespace {

using std::chrono::milliseconds;

TEST(StrokePace, HalfASecondAStrokeWithAPauseBetween) {
  const struct {
    int ms, strokes;
    std::optional<int> shown;
  } rows[] = {
      {0, 2, 0},        // the faint character alone first
      {299, 2, 0},      //
      {300, 2, 0},      // stroke 1 starts
      {550, 2, 500},    // halfway
      {799, 2, 998},    //
      {800, 2, 1000},   // finished; the pause
      {1049, 2, 1000},  //
      {1050, 2, 1000},  // stroke 2 starts
      {1300, 2, 1500},  //
      {1550, 2, 2000},  // all finished, and they stay a while
      {2249, 2, 2000},  //
      {2250, 2, std::nullopt},
      {1499, 1, 1000},  // one stroke: no pause, then held
      {1500, 1, std::nullopt},
  };
  for (const auto& row : rows)
    EXPECT_EQ(StrokesShownAt(milliseconds(row.ms), row.strokes), row.shown)
        << row.ms << " ms, " << row.strokes;
}

// Three strokes for 三, one for 一; their shapes do not matter here.
StrokeLibrary Library() {
  StrokeLibrary library;
  library.characters["三"] = CharacterStrokes(3);
  library.characters["一"] = CharacterStrokes(1);
  return library;
}

std::string Gbk(const char* utf8) { return Utf8ToGbk(utf8).value(); }

class StrokeOrderFlow : public ::testing::Test {
 protected:
  void Show(const char* utf8) {
    window_.character = Gbk(utf8);
    drawing_.CharacterShown(window_.character);
  }
  void TickAt(int ms) {
    now_ = milliseconds(10'000 + ms);
    drawing_.Tick();
  }

  FakeMainWindow window_;
  StrokeLibrary library_ = Library();
  int loads_ = 0;
  milliseconds now_{10'000};
  StrokeOrderDrawing drawing_{window_,
                              [this] {
                                ++loads_;
                                return library_;
                              },
                              [this] { return now_; }};
};

TEST_F(StrokeOrderFlow, FramesFollowTheClockAndTheEndGivesTheGridBack) {
  Show("三");
  EXPECT_EQ(loads_, 0) << "the stroke data is read at the first click, not before";
  drawing_.Start();
  EXPECT_EQ(loads_, 1);
  EXPECT_EQ(window_.strokes.size(), 3u);
  EXPECT_EQ(window_.drawn, 0) << "the faint character first";
  const struct {
    int ms, drawn;
  } frames[] = {{150, 0}, {550, 500}, {800, 1000}, {1300, 1500}, {2050, 2500}, {2999, 3000}};
  for (const auto& frame : frames) {
    TickAt(frame.ms);
    EXPECT_EQ(window_.drawn, frame.drawn) << frame.ms << " ms";
    EXPECT_TRUE(drawing_.drawing());
  }
  TickAt(3000);
  EXPECT_EQ(window_.drawn, -1) << "over: the board goes and the frames stop";
  EXPECT_FALSE(drawing_.drawing());
  TickAt(3100);
  EXPECT_EQ(window_.drawn, -1) << "a late tick draws nothing";
  drawing_.Start();
  EXPECT_EQ(loads_, 1) << "read once";
}

TEST_F(StrokeOrderFlow, AnotherCharacterInTheGridEndsTheDrawingAndTheSameOneDoesNot) {
  Show("三");
  drawing_.Start();
  TickAt(600);
  ASSERT_EQ(window_.drawn, 600);
  Show("三");  // the same character label clicked again
  TickAt(640);
  EXPECT_EQ(window_.drawn, 680);
  Show("一");
  EXPECT_EQ(window_.drawn, -1) << "at once, not at the next tick";
  EXPECT_FALSE(drawing_.drawing());
  TickAt(700);
  EXPECT_EQ(window_.drawn, -1);
}

TEST_F(StrokeOrderFlow, ASecondClickStartsAgainWithTheGridsCharacter) {
  Show("三");
  drawing_.Start();
  TickAt(1300);
  ASSERT_EQ(window_.drawn, 1500);
  drawing_.Start();
  EXPECT_EQ(window_.drawn, 0);
  TickAt(1300 + 550);
  EXPECT_EQ(window_.drawn, 500);
}

TEST_F(StrokeOrderFlow, WithoutStrokeDataThePencilDoesNothing) {
  for (const PencilWithoutStrokes& c : kPencilWithoutStrokes) {
    FakeMainWindow window;
    const StrokeLibrary library = c.withData ? Library() : StrokeLibrary{};
    StrokeOrderDrawing drawing(
        window, [&library] { return library; }, [this] { return now_; });
    window.character = Gbk(c.shown);
    drawing.Start();
    now_ += milliseconds(600);
    drawing.Tick();
    EXPECT_EQ(window.drawn, -1) << c.name;
    EXPECT_FALSE(drawing.drawing()) << c.name;
  }
}

}  // namespace
}  // namespace shizi::testing
