// SPDX-License-Identifier: GPL-3.0-or-later
// How the controls draw and which pixels take clicks, seen in grabbed
// window pictures and through the window's own input path.
#include <QPainter>
#include <QTest>

#include "toolkit_fixture.h"

namespace shizi::test {
namespace {

const std::string kGbkOneTwoThree = "\xd2\xbb\xb6\xfe\xc8\xfd";  // 一二三

// Bounding box of the pixels in `area` that differ from `background`.
QRect ChangedArea(const QImage& image, const QImage& background, QRect area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != background.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

bool AnyPixel(const QImage& image, QRect area, const std::function<bool(QColor)>& test) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (test(image.pixelColor(x, y))) return true;
  return false;
}

class TransLabelDrawing : public ToolkitTest {
 protected:
  // A window with one label; returns the grabbed window.
  QImage Draw(const std::string& text, ui::Effect effect, ui::Rect rect = {20, 20, 200, 60}) {
    ui::CloseAllWindowsForTest();
    ui::ProcessEventsForTest();
    ui::ControlLayout label = Label("标签", rect);
    label.text = text;
    label.color = {255, 0, 0};
    label.font = {.face = "宋体", .pixelHeight = 24};
    label.effect = effect;
    label.align = ui::Align::Centre;
    EXPECT_TRUE(ui::OpenWindowForTest(Layout("画", 300, 200, {label})));
    return Grab("画");
  }
};

TEST_F(TransLabelDrawing, ShadowIsBlackTwoPixelsRightAndDown) {
  const QImage empty = Draw("", ui::Effect::None);
  const QImage plain = Draw(kGbkOneTwoThree, ui::Effect::None);
  const QImage shadowed = Draw(kGbkOneTwoThree, ui::Effect::Shadow);
  const QRect text = ChangedArea(plain, empty, empty.rect());
  ASSERT_FALSE(text.isEmpty());
  EXPECT_EQ(ChangedArea(shadowed, empty, empty.rect()), text.adjusted(0, 0, 2, 2));

  auto dark = [](QColor c) { return c.red() < 40 && c.green() < 40 && c.blue() < 40; };
  EXPECT_FALSE(AnyPixel(plain, text, dark));
  // The shadow peeks out below and to the right of the red text.
  EXPECT_TRUE(AnyPixel(shadowed, QRect(text.left(), text.bottom() + 1, text.width() + 2, 2), dark));
  EXPECT_TRUE(AnyPixel(shadowed, text, [](QColor c) { return c.red() > 200 && c.green() < 40; }));
}

TEST_F(TransLabelDrawing, NewTextLeavesNoTraceOfTheOld) {
  const QImage wanted = Draw("i", ui::Effect::Shadow);
  Draw("WWWWWWWW", ui::Effect::Shadow);
  ASSERT_TRUE(ui::WriteProperty("画", "标签", ui::kText, std::string("i")));
  EXPECT_EQ(Grab("画"), wanted);
  const QImage empty = Draw("", ui::Effect::Shadow);
  Draw("WWWWWWWW", ui::Effect::Shadow);
  ASSERT_TRUE(ui::WriteProperty("画", "标签", ui::kText, std::string()));
  EXPECT_EQ(Grab("画"), empty);
}

TEST_F(TransLabelDrawing, LongTextIsClippedToOneLine) {
  const ui::Rect rect{40, 20, 60, 100};
  const QImage empty = Draw("", ui::Effect::None, rect);
  const QImage long_ =
      Draw(kGbkOneTwoThree + kGbkOneTwoThree + kGbkOneTwoThree, ui::Effect::None, rect);
  const QRect changed = ChangedArea(long_, empty, empty.rect());
  ASSERT_FALSE(changed.isEmpty());
  EXPECT_TRUE(QRect(40, 20, 60, 100).contains(changed));
  EXPECT_EQ(changed.left(), 40);  // cut at both edges
  EXPECT_EQ(changed.right(), 99);
  EXPECT_LT(changed.height(), 40);  // one line of a 24-pixel font
}

TEST_F(TransLabelDrawing, AmpersandIsDrawnAsItself) {
  const QImage empty = Draw("", ui::Effect::None);
  EXPECT_FALSE(ChangedArea(Draw("&", ui::Effect::None), empty, empty.rect()).isEmpty());
}

// A picture button over a 40 by 40 picture: white, with a coloured square
// from 10 to 29 in both directions.
class PictureButtonTest : public ToolkitTest {
 protected:
  static std::vector<std::uint8_t> Picture(QColor square) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(10, 10, 20, 20, square);
    return PngBytes(image);
  }

  void Open(bool whiteSeeThrough) {
    ui::ControlLayout button;
    button.name = "图形按钮";
    button.kind = ui::ControlKind::PicBtn;
    button.rect = {50, 50, 60, 60};
    button.picture = Block(normal_);
    button.hotPicture = Block(hot_);
    button.whiteSeeThrough = whiteSeeThrough;
    button.onClicked = [this] { ++clicks_; };
    ASSERT_TRUE(ui::OpenWindowForTest(Layout("按钮窗", 200, 200, {button})));
    ui::ProcessEventsForTest();
  }
  QWindow* Handle() { return Window("按钮窗")->windowHandle(); }
  QRgb PixelAt(QPoint p) { return Grab("按钮窗").pixel(p); }

  std::vector<std::uint8_t> normal_ = Picture(Qt::blue);
  std::vector<std::uint8_t> hot_ = Picture(Qt::red);
  int clicks_ = 0;
};

TEST_F(PictureButtonTest, OnlyTheArtworkDrawsAndTakesClicks) {
  Open(true);
  const QPoint corner(52, 52), artwork(70, 70), beyondPicture(105, 105);
  const QRgb background = PixelAt(QPoint(5, 5));
  EXPECT_EQ(PixelAt(corner), background);
  EXPECT_EQ(PixelAt(beyondPicture), background);
  EXPECT_EQ(PixelAt(artwork), qRgb(0, 0, 255));

  QTest::mouseClick(Handle(), Qt::LeftButton, {}, corner);
  QTest::mouseClick(Handle(), Qt::LeftButton, {}, beyondPicture);
  EXPECT_EQ(clicks_, 0);
  QTest::mouseClick(Handle(), Qt::LeftButton, {}, artwork);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(PictureButtonTest, WithoutSeeThroughTheWholePictureIsTheButton) {
  Open(false);
  EXPECT_EQ(PixelAt(QPoint(52, 52)), qRgb(255, 255, 255));
  QTest::mouseClick(Handle(), Qt::LeftButton, {}, QPoint(52, 52));
  EXPECT_EQ(clicks_, 1);
}

TEST_F(PictureButtonTest, HotWhileHoveredNormalWhilePressed) {
  Open(true);
  const QPoint artwork(70, 70);
  // The offscreen platform has no pointer of its own to enter the window.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), Handle()->mapToGlobal(QPointF(5, 5)));
  QCoreApplication::sendEvent(Handle(), &enter);
  QTest::mouseMove(Handle(), artwork);
  ASSERT_TRUE(WaitUntil([&] { return PixelAt(artwork) == qRgb(255, 0, 0); }));
  QTest::mousePress(Handle(), Qt::LeftButton, {}, artwork);
  EXPECT_EQ(PixelAt(artwork), qRgb(0, 0, 255));
  QTest::mouseRelease(Handle(), Qt::LeftButton, {}, artwork);
  QTest::mouseMove(Handle(), QPoint(5, 5));
  ASSERT_TRUE(WaitUntil([&] { return PixelAt(artwork) == qRgb(0, 0, 255); }));
}

TEST_F(PictureButtonTest, NarrowingCutsTheShapeToo) {
  Open(true);
  ASSERT_TRUE(ui::WriteProperty("按钮窗", "图形按钮", ui::kWidth, 15));
  const QRgb background = PixelAt(QPoint(5, 5));
  EXPECT_EQ(PixelAt(QPoint(62, 70)), qRgb(0, 0, 255));
  EXPECT_EQ(PixelAt(QPoint(70, 70)), background);
  QTest::mouseClick(Handle(), Qt::LeftButton, {}, QPoint(70, 70));
  EXPECT_EQ(clicks_, 0);
  QTest::mouseClick(Handle(), Qt::LeftButton, {}, QPoint(62, 70));
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ToolkitTest, TopmostControlIsListedFirst) {
  std::vector<std::string> pressed;
  ui::ControlLayout top = Label("上", {0, 0, 100, 100});
  top.onLeftButtonDown = [&] { pressed.push_back("上"); };
  ui::ControlLayout below = Label("下", {50, 50, 100, 100});
  below.onLeftButtonDown = [&] { pressed.push_back("下"); };
  ASSERT_TRUE(ui::OpenWindowForTest(Layout("层", 200, 200, {top, below})));
  QWindow* handle = Window("层")->windowHandle();
  QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(75, 75));
  QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(120, 120));
  // A label with no text still takes the press; the right button does not raise it.
  QTest::mouseClick(handle, Qt::RightButton, {}, QPoint(75, 75));
  EXPECT_EQ(pressed, (std::vector<std::string>{"上", "下"}));
}

TEST_F(ToolkitTest, UnscaledBackgroundLeavesButtonFaceBeyondThePicture) {
  QImage picture(50, 40, QImage::Format_RGB32);
  picture.fill(QColor(10, 200, 30));
  const auto bytes = PngBytes(picture);
  ui::WindowLayout layout = Layout("底", 60, 50);
  layout.background = Block(bytes);
  layout.fit = ui::BackgroundFit::Unscaled;
  ASSERT_TRUE(ui::OpenWindowForTest(layout));
  const QImage shown = Grab("底");
  EXPECT_EQ(shown.pixel(49, 39), qRgb(10, 200, 30));
  EXPECT_EQ(shown.pixelColor(55, 45), Window("底")->palette().color(QPalette::Button));

  ui::CloseAllWindowsForTest();
  layout.fit = ui::BackgroundFit::Stretch;
  ASSERT_TRUE(ui::OpenWindowForTest(layout));
  EXPECT_EQ(Grab("底").pixel(58, 48), qRgb(10, 200, 30));
}

}  // namespace
}  // namespace shizi::test
