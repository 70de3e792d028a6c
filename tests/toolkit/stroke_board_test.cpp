// SPDX-License-Identifier: GPL-3.0-or-later
// The stroke board: its two properties, and what it draws over a label as
// the drawing goes on.
#include <QPainter>
#include <map>

#include "toolkit_fixture.h"

namespace shizi::test {
namespace {

using ui::PropertyValue;

constexpr std::string_view kWindow = "笔顺窗";
const std::string kGbkBig = "\xb4\xf3";  // 大

// Two strokes: a bar across the box and a post down it, both 60 units
// wide, far narrower than the pen that grows them, with medians through
// their middles.
CharacterStrokes Cross() {
  using V = OutlineVerb;
  const std::vector<V> box = {V::Move, V::Line, V::Line, V::Line, V::Close};
  return {
      {box, {{100, 370}, {900, 370}, {900, 430}, {100, 430}}, {{120, 400}, {880, 400}}},
      {box, {{470, -50}, {530, -50}, {530, 850}, {470, 850}}, {{500, 830}, {500, -30}}},
  };
}

// Where a rectangle of the data's box lands in the window: the board at
// 20,20 is 120 by 100, so the box is 100 pixels a side, 10 from its left.
QRect InWindow(int left, int bottom, int right, int top) {
  const double scale = 100 / 1024.0;
  return QRectF(QPointF(30 + left * scale, 20 + (900 - top) * scale),
                QPointF(30 + right * scale, 20 + (900 - bottom) * scale))
      .toAlignedRect()
      .adjusted(-1, -1, 1, 1);
}

class StrokeBoardTest : public ToolkitTest {
 protected:
  // Far from the button face, so a board that paints that instead shows.
  static constexpr QColor kPicture{250, 200, 120};

  void SetUp() override {
    // A plain picture behind, a blue label, and the red board over it.
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(kPicture);
    background_ = PngBytes(picture);
    ui::ControlLayout board;
    board.name = "板";
    board.kind = ui::ControlKind::StrokeBoard;
    board.rect = {20, 20, 120, 100};
    board.color = {255, 0, 0};
    ui::ControlLayout label = Label("标签", {20, 20, 120, 100});
    label.text = kGbkBig;
    label.color = {0, 0, 255};
    label.font = {.face = "宋体", .pixelHeight = 80};
    label.align = ui::Align::Centre;
    ui::WindowLayout layout = Layout(std::string(kWindow), 200, 200, {board, label});
    layout.background = Block(background_);
    ASSERT_TRUE(ui::OpenWindowForTest(layout));
  }

  static bool Write(int number, const PropertyValue& value) {
    return ui::WriteProperty(kWindow, "板", number, value);
  }
  static PropertyValue Read(int number) { return ui::ReadProperty(kWindow, "板", number); }
  // How many pixels of the board's rectangle are near the colour, leaving
  // out those in `except`.
  static int Pixels(const QImage& image, QColor colour, const QRegion& except = {}) {
    int count = 0;
    for (int y = 20; y < 120; ++y)
      for (int x = 20; x < 140; ++x) {
        if (except.contains(QPoint(x, y))) continue;
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                std::abs(c.blue() - colour.blue()) <
            60)
          ++count;
      }
    return count;
  }

  std::vector<std::uint8_t> background_;
};

TEST_F(StrokeBoardTest, PropertiesOfTheBoard) {
  EXPECT_EQ(Read(ui::kStrokesShown), PropertyValue(-1)) << "hidden from the start";
  EXPECT_EQ(Read(ui::kStrokes), PropertyValue(CharacterStrokes{}));
  const struct {
    const char* name;
    int number;
    PropertyValue written;
    bool accepted;
    PropertyValue readAfter;
  } cases[] = {
      {"strokes", ui::kStrokes, Cross(), true, Cross()},
      {"strokes as text", ui::kStrokes, std::string("x"), false, Cross()},
      {"halfway through stroke 2", ui::kStrokesShown, 1500, true, 1500},
      {"beyond the last stroke", ui::kStrokesShown, 9000, true, 2000},
      {"shown as text", ui::kStrokesShown, std::string("1"), false, 2000},
      {"hidden", ui::kStrokesShown, -7, true, -1},
      {"new strokes hide the board", ui::kStrokes, Cross(), true, Cross()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Write(c.number, c.written), c.accepted) << c.name;
    EXPECT_EQ(Read(c.number), c.readAfter) << c.name;
  }
  Write(ui::kStrokesShown, 1000);
  Write(ui::kStrokes, Cross());
  EXPECT_EQ(Read(ui::kStrokesShown), PropertyValue(-1));
  EXPECT_FALSE(ui::WriteProperty(kWindow, "标签", ui::kStrokes, Cross()))
      << "a label has no strokes";
  EXPECT_FALSE(ui::WriteProperty(kWindow, "标签", ui::kStrokesShown, 0));
}

TEST_F(StrokeBoardTest, DrawsMoreOfTheCharacterAsItGoesAndHidesTheLabelMeanwhile) {
  const QImage label = Grab(kWindow);
  ASSERT_GT(Pixels(label, Qt::blue), 100);
  ASSERT_TRUE(Write(ui::kStrokes, Cross()));
  EXPECT_EQ(Grab(kWindow), label) << "a hidden board draws nothing";

  const QRegion strokes =
      QRegion(InWindow(100, 370, 900, 430)) + QRegion(InWindow(470, -50, 530, 850));
  int previousRed = -1;
  for (int shown : {0, 300, 700, 1000, 1500, 2000}) {
    ASSERT_TRUE(Write(ui::kStrokesShown, shown));
    const QImage frame = Grab(kWindow);
    EXPECT_EQ(Pixels(frame, Qt::blue), 0) << shown << ": the label's character is covered";
    EXPECT_GT(Pixels(frame, kPicture), 8000)
        << shown << ": the window's picture stands behind the strokes";
    EXPECT_EQ(Pixels(frame, Qt::red, strokes), 0)
        << shown << ": the wide pen stays inside the strokes";
    const int red = Pixels(frame, Qt::red);
    EXPECT_GT(red, previousRed) << shown;
    previousRed = red;
  }
  // Both strokes, 78 and 88 pixels long and about 6 wide, of which the
  // smoothed edges are not counted.
  EXPECT_NEAR(previousRed, 5 * 78 + 5 * 88 - 25, 150);

  ASSERT_TRUE(Write(ui::kStrokesShown, -1));
  EXPECT_EQ(Grab(kWindow), label) << "hidden again, the label shows as before";
}

TEST_F(StrokeBoardTest, EveryFrameIsTheSameHoweverTheDrawingCameToIt) {
  // What a fresh board shows for each amount, drawn at once.
  const int amounts[] = {0, 400, 1000, 1600, 2000};
  std::map<int, QImage> atOnce;
  for (int shown : amounts) {
    ASSERT_TRUE(Write(ui::kStrokes, Cross()));
    ASSERT_TRUE(Write(ui::kStrokesShown, shown));
    atOnce[shown] = Grab(kWindow);
  }
  // The same amounts reached on the way, going back to the start (a second
  // click on the pencil) and after another character.
  const int steps[] = {0, 400, 1000, 1600, 2000, 0, 1600, 400};
  for (int shown : steps) {
    ASSERT_TRUE(Write(ui::kStrokesShown, shown));
    EXPECT_EQ(Grab(kWindow), atOnce[shown]) << "after steps, at " << shown;
  }
  CharacterStrokes bar = Cross();
  bar.pop_back();
  ASSERT_TRUE(Write(ui::kStrokes, bar));
  ASSERT_TRUE(Write(ui::kStrokesShown, 1000));
  ASSERT_TRUE(Write(ui::kStrokes, Cross()));
  ASSERT_TRUE(Write(ui::kStrokesShown, 1000));
  EXPECT_EQ(Grab(kWindow), atOnce[1000]) << "after another character";
}

}  // namespace
}  // namespace shizi::test
