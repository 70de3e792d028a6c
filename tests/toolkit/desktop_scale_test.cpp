// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own scale of 2, as on a HiDPI laptop: the test command runs
// this under QT_SCALE_FACTOR=2 on an offscreen screen of 2560x1600 or of
// 1280x1024 pixels. The window stays whole and centred and draws from the
// double-size artwork; where it would not fit, it is scaled down to fit.
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>

#include "toolkit_fixture.h"
#include "two_size_art.h"

namespace shizi::test {
namespace {

constexpr const char* kMain = "主窗";

using DesktopScaleTest = WithTwoSizeArt<ToolkitTest>;

QGraphicsView* Stage() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* view = qobject_cast<QGraphicsView*>(w); view && view->isVisible()) return view;
  return nullptr;
}

QPoint Centre(const ui::Rect& r) { return {r.left + r.width / 2, r.top + r.height / 2}; }

TEST_F(DesktopScaleTest, OnALargeScreenTheWindowIsWholeCentredAndDrawnFromTheDoubleSize) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_EQ(screen->devicePixelRatio(), 2.0);
  ASSERT_EQ(screen->geometry(), QRect(0, 0, 1280, 800)) << "not the screen of 2560x1600";
  ASSERT_TRUE(ui::OpenStartupWindowForTest(SharpLayout(kMain)));
  EXPECT_EQ(Stage(), nullptr) << "a window that fits is shown as it is";
  QWidget* window = Window(kMain);
  EXPECT_EQ(window->geometry(), QRect(240, 100, 800, 600));

  ui::ProcessEventsForTest();
  const QImage shown = window->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(1600, 1200));
  for (const Shown& picture : kPictures) {
    SCOPED_TRACE(picture.name);
    EXPECT_EQ(shown.pixel(Centre(picture.rect) * 2), kDouble);
  }
  EXPECT_EQ(shown.pixel(10, 600), kDoubleSky);
  EXPECT_EQ(window->cursor().pixmap().size(), QSize(64, 64));
  EXPECT_EQ(window->cursor().hotSpot(), QPoint(20, 24));
}

TEST_F(DesktopScaleTest, OnASmallScreenTheWindowIsScaledDownToFitWholeAndStaysSharp) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_EQ(screen->devicePixelRatio(), 2.0);
  ASSERT_EQ(screen->geometry(), QRect(0, 0, 640, 512)) << "not the screen of 1280x1024";
  ASSERT_TRUE(ui::OpenStartupWindowForTest(SharpLayout(kMain)));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr) << "shown cut off";
  EXPECT_EQ(stage->geometry(), QRect(0, 16, 640, 480));

  // Scaled by 0.8 on a screen of twice the pixels: 1.6 device pixels to a
  // layout pixel, which wants the double size.
  ui::ProcessEventsForTest();
  const QImage shown = stage->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(1280, 960));
  for (const Shown& picture : kPictures) {
    SCOPED_TRACE(picture.name);
    EXPECT_EQ(shown.pixel(Centre(picture.rect) * 1.6), kDouble);
  }
  EXPECT_EQ(shown.pixel(10, 600), kDoubleSky);
  EXPECT_EQ(Window(kMain)->cursor().pixmap().size(), QSize(51, 51));
  EXPECT_EQ(Window(kMain)->cursor().hotSpot(), QPoint(16, 19));
}

}  // namespace
}  // namespace shizi::test
