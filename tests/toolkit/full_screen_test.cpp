// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up window filling the screen: the scene scaled and centred on
// screens of every shape with clicks and taps finding the same controls as
// at scale 1, the bands beside it continuing the picture, F11 there and
// back, message boxes and the splash on the stage too, the classroom, whose
// holds run on a clock the test holds, and the pictures and pointers drawn
// from the double-size artwork where it is large, the background and an
// animation's frames made at the size they show at and copied in place.
#include <QAbstractButton>
#include <QBuffer>
#include <QCursor>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointingDevice>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/toolkit/scene_fit.h"
#include "platform/toolkit/toolkit.h"
#include "toolkit_fixture.h"
#include "two_size_art.h"

namespace shizi::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kMain = "主窗";
struct Sign {
  const char* name;
  ui::Rect rect;
};
// The smallest click areas of the main window among them.
constexpr Sign kSigns[] = {{"退出", {440, 41, 64, 31}},
                           {"下一页", {136, 481, 72, 32}},
                           {"一", {54, 406, 57, 48}},
                           {"角", {0, 0, 20, 20}}};

// Sky above, a meadow from the middle down and a tree at the right edge,
// drawn at TIMES the layout's size: the bands must go on with each. Away
// from the shapes' edges every pixel has the colour of its shape at either
// size.
constexpr QRgb kSky = 0xFF78BEF0, kMeadow = 0xFF6EC85A, kTree = 0xFF287828;
QImage SkyAndMeadow(int times = 1) {
  QImage picture(800 * times, 600 * times, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.scale(times, times);
  painter.fillRect(0, 0, 800, 300, QColor::fromRgb(kSky));
  painter.fillRect(0, 300, 800, 300, QColor::fromRgb(kMeadow));
  painter.fillRect(760, 350, 40, 100, QColor::fromRgb(kTree));
  return picture;
}
// The colour at layout pixel (X, Y) of SkyAndMeadow; none within two
// pixels of an edge.
std::optional<QRgb> SkyAndMeadowAt(int x, int y) {
  const auto near = [](int a, int edge) { return std::abs(a - edge) <= 2; };
  if (near(y, 300) || (y > 300 && (near(x, 760) || near(y, 350) || near(y, 450)))) return {};
  if (y < 300) return kSky;
  return x > 760 && y > 350 && y < 450 ? kTree : kMeadow;
}

class FullScreenTest : public ToolkitTest {
 public:
  void SetUp() override {
    background_ = PngBytes(SkyAndMeadow());
    ui::UseHoldClockForTest([this] { return now_; });
  }
  void TearDown() override {
    ToolkitTest::TearDown();
    ui::UseDisplayMode(ui::DisplayMode::Window);
    ui::UseHoldClockForTest(nullptr);
  }

 protected:
  ui::WindowLayout MainLayout() {
    ui::WindowLayout layout = Layout(kMain, 800, 600);
    layout.background = Block(background_);
    for (const Sign& sign : kSigns) {
      ui::ControlLayout label = Label(sign.name, sign.rect);
      label.holdInClassroom = std::string(sign.name) == "退出";
      label.onLeftButtonDown = [this, name = std::string(sign.name)] { ++clicks_[name]; };
      layout.controls.push_back(label);
    }
    return layout;
  }

  static QGraphicsView* Stage() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* view = qobject_cast<QGraphicsView*>(w); view && view->isVisible()) return view;
    return nullptr;
  }

  // Where a scene point shows on the stage now.
  static QPoint OnStage(QGraphicsView* stage, double x, double y) {
    const ui::SceneFit fit =
        ui::FitScene(800, 600, stage->viewport()->width(), stage->viewport()->height());
    return QPoint(static_cast<int>(fit.left + x * fit.scale),
                  static_cast<int>(fit.top + y * fit.scale));
  }
  static QPoint CentreOnStage(QGraphicsView* stage, const ui::Rect& r) {
    return OnStage(stage, r.left + r.width / 2.0, r.top + r.height / 2.0);
  }

  // As a screen of that size would show it: the offscreen platform puts a
  // full-screen window back on its own screen's size at times, the first
  // time it leaves the full-screen state even after the new size.
  static void Resize(QGraphicsView* stage, int width, int height) {
    for (int tries = 0; tries < 3 && stage->size() != QSize(width, height); ++tries) {
      stage->setWindowState(Qt::WindowNoState);
      stage->resize(width, height);
      ui::ProcessEventsForTest();
    }
  }

  std::vector<std::uint8_t> background_;
  Clock::time_point now_{};
  std::map<std::string, int> clicks_;
};

using SharpArtTest = WithTwoSizeArt<FullScreenTest>;

TEST_F(SharpArtTest, TheWindowDrawsTheLayoutsPicturesAndNeverAsksForTheDoubleSize) {
  ASSERT_TRUE(ui::OpenStartupWindowForTest(SharpLayout(kMain)));
  const QImage shown = Grab(kMain);
  for (const Shown& picture : kPictures) {
    SCOPED_TRACE(picture.name);
    EXPECT_EQ(shown.pixel(picture.rect.left + picture.rect.width / 2,
                          picture.rect.top + picture.rect.height / 2),
              kSingle);
  }
  EXPECT_EQ(shown.pixel(5, 300), kSingleSky);
  const QCursor pointer = Window(kMain)->cursor();
  EXPECT_EQ(pointer.pixmap().size(), QSize(32, 32));
  EXPECT_EQ(pointer.hotSpot(), QPoint(10, 12));
  EXPECT_EQ(lookUps_, 0) << "the double size looked up, and so kept, at scale 1";
}

TEST_F(SharpArtTest, AFullScreenAboveAQuarterLargerDrawsEveryPictureAndPointerAtTwiceTheSize) {
  ui::UseDisplayMode(ui::DisplayMode::FullScreen);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(SharpLayout(kMain)));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  struct Screen {
    const char* name;
    int w, h;
    QRgb picture, sky;
    QSize pointer;
    QPoint hotspot;
  };
  // From one to the next and back, each size let go for the other.
  const Screen screens[] = {
      {"1920x1080, scale 1.8", 1920, 1080, kDouble, kDoubleSky, {58, 58}, {18, 22}},
      {"1000x750, scale 1.25", 1000, 750, kSingle, kSingleSky, {40, 40}, {13, 15}},
      {"3840x2160, scale 3.6", 3840, 2160, kDouble, kDoubleSky, {115, 115}, {36, 43}},
      {"800x600, scale 1", 800, 600, kSingle, kSingleSky, {32, 32}, {10, 12}},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    Resize(stage, screen.w, screen.h);
    // An animation switches its size after the paint that finds it wrong.
    stage->grab();
    ui::ProcessEventsForTest();
    const QImage shown = stage->grab().toImage();
    for (const Shown& picture : kPictures) {
      SCOPED_TRACE(picture.name);
      EXPECT_EQ(shown.pixel(CentreOnStage(stage, picture.rect)), screen.picture);
    }
    EXPECT_EQ(shown.pixel(OnStage(stage, 5, 300)), screen.sky);
    const QCursor pointer = Window(kMain)->cursor();
    EXPECT_EQ(pointer.pixmap().size(), screen.pointer);
    EXPECT_EQ(pointer.hotSpot(), screen.hotspot);
    EXPECT_EQ(pointer.pixmap().toImage().pixel(screen.pointer.width() * 3 / 4,
                                               screen.pointer.height() / 2),
              screen.picture);
  }
}

TEST_F(SharpArtTest, ThePencilsBoardShowsThePictureTheWindowDrawsWithAtEachScale) {
  // A bar across the board, finished, over the window's picture.
  using V = OutlineVerb;
  const CharacterStrokes bar = {{{V::Move, V::Line, V::Line, V::Line, V::Close},
                                 {{100, 300}, {900, 300}, {900, 500}, {100, 500}},
                                 {{120, 400}, {880, 400}}}};
  const ui::Rect board{400, 300, 120, 100};
  ui::WindowLayout layout = SharpLayout(kMain);
  layout.controls.insert(
      layout.controls.begin(),
      {.name = "板", .kind = ui::ControlKind::StrokeBoard, .rect = board, .color = {0, 0, 0}});
  ASSERT_TRUE(ui::OpenStartupWindowForTest(layout));
  ASSERT_TRUE(ui::WriteProperty(kMain, "板", ui::kStrokes, bar));
  ASSERT_TRUE(ui::WriteProperty(kMain, "板", ui::kStrokesShown, 1000));
  // Inside the board's rectangle, beside the character's box and on the bar.
  const QPointF beside(board.left + 3, board.top + 3);
  const QPointF onBar(board.left + board.width / 2.0, board.top + board.height / 2.0);

  const QImage windowed = Grab(kMain);
  EXPECT_EQ(windowed.pixel(beside.toPoint()), kSingleSky);
  EXPECT_EQ(windowed.pixel(onBar.toPoint()), 0xFF000000);
  EXPECT_EQ(lookUps_, 0) << "the double size looked up, and so kept, at scale 1";

  QTest::keyClick(Window(kMain), Qt::Key_F11);
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  const struct {
    const char* name;
    int w, h;
    QRgb sky;
  } screens[] = {{"1920x1080, scale 1.8", 1920, 1080, kDoubleSky},
                 {"800x600, scale 1", 800, 600, kSingleSky},
                 {"3840x2160, scale 3.6", 3840, 2160, kDoubleSky}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.name);
    Resize(stage, screen.w, screen.h);
    const QImage shown = stage->grab().toImage();
    EXPECT_EQ(shown.pixel(OnStage(stage, beside.x(), beside.y())), screen.sky);
    EXPECT_EQ(shown.pixel(OnStage(stage, onBar.x(), onBar.y())), 0xFF000000);
  }
}

std::vector<std::uint8_t> ArtworkFile(const char* name) {
  QFile file(QStringLiteral(SHIZI_ARTWORK_DIR "/") + QString::fromUtf8(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
}

int LargestChannelDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

TEST_F(SharpArtTest, ThePictureLiesInPlaceOnEveryStageWholeAndRepaintedInPart) {
  Pair(SkyAndMeadow(1), SkyAndMeadow(2));
  ui::WindowLayout layout = Layout(kMain, 800, 600);
  layout.background = Block(pictures_[pictures_.size() - 2]);
  ui::UseDisplayMode(ui::DisplayMode::FullScreen);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(layout));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  const struct {
    const char* name;
    int w, h;
  } screens[] = {{"1920x1080, made at the size it shows at", 1920, 1080},
                 {"1366x768, the same", 1366, 768},
                 {"3840x2160, enlarged from the double size", 3840, 2160}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.name);
    Resize(stage, screen.w, screen.h);
    const QImage whole = stage->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const ui::SceneFit fit = ui::FitScene(800, 600, screen.w, screen.h);
    int wrong = 0;
    QString first;
    for (int y = 1; y < 600; y += 7)
      for (int x = 1; x < 800; x += 7) {
        const std::optional<QRgb> expected = SkyAndMeadowAt(x, y);
        const QPoint at(static_cast<int>(fit.left + (x + 0.5) * fit.scale),
                        static_cast<int>(fit.top + (y + 0.5) * fit.scale));
        if (!expected || whole.pixel(at) == *expected) continue;
        if (wrong++ == 0) first = QStringLiteral("layout pixel %1,%2").arg(x).arg(y);
      }
    EXPECT_EQ(wrong, 0) << "first at " << first.toStdString();
    // As an animation's frame repaints it: a part alone, tall enough to
    // be drawn in several bands, across the meadow's edge.
    const QRect part(OnStage(stage, 300, 230), OnStage(stage, 420, 400));
    QImage alone(part.size(), QImage::Format_RGB32);
    alone.fill(Qt::magenta);
    static_cast<QWidget*>(stage)->render(&alone, QPoint(), QRegion(part));
    EXPECT_EQ(alone, whole.copy(part));
  }
}

TEST_F(SharpArtTest, AnAnimationShowsItsFramesMadeAtTheSizeTheyShowAtInPlace) {
  pictures_.push_back(ArtworkFile("BirdAnimation.gif"));
  pictures_.push_back(ArtworkFile("2x/BirdAnimation.gif"));
  ASSERT_FALSE(pictures_.back().empty());
  ui::WindowLayout layout = SharpLayout(kMain);
  const ui::Rect box{400, 100, 100, 65};
  layout.controls.push_back({.name = "鸟",
                             .kind = ui::ControlKind::PicBox,
                             .rect = box,
                             .picture = Block(pictures_[pictures_.size() - 2])});
  ui::UseDisplayMode(ui::DisplayMode::FullScreen);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(layout));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  for (const QSize screen : {QSize(1920, 1080), QSize(1366, 768)}) {
    SCOPED_TRACE(screen.width());
    Resize(stage, screen.width(), screen.height());
    // An animation switches its size after the paint that finds it wrong.
    stage->grab();
    ui::ProcessEventsForTest();
    const QImage whole = stage->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const ui::SceneFit fit = ui::FitScene(800, 600, screen.width(), screen.height());
    const QRect shown(qRound(fit.left + box.left * fit.scale),
                      qRound(fit.top + box.top * fit.scale), qRound(box.width * fit.scale),
                      qRound(box.height * fit.scale));
    const QImage bird = whole.copy(shown);
    // Whichever frame is showing, over the sky.
    QByteArray twice(reinterpret_cast<const char*>(pictures_.back().data()),
                     static_cast<qsizetype>(pictures_.back().size()));
    QBuffer buffer(&twice);
    QImageReader frames(&buffer, "gif");
    frames.setScaledSize(shown.size());
    int closest = 256;
    for (QImage frame = frames.read(); !frame.isNull(); frame = frames.read()) {
      QImage over(shown.size(), QImage::Format_RGB32);
      over.fill(kDoubleSky);
      QPainter(&over).drawImage(0, 0, frame);
      closest = std::min(closest, LargestChannelDifference(over, bird));
    }
    EXPECT_LE(closest, 2);
  }
}

// A background whose left column, top row and bottom row each have a
// colour of their own at each size, so that a look at a band says which
// edge, of which size, it goes on with. The window is half the usual size,
// so that even the test's smallest screen draws it at twice the size.
class BandsTest : public SharpArtTest {
 public:
  static constexpr QRgb kLeft1 = 0xFF102030, kTop1 = 0xFF405060, kBottom1 = 0xFF708090;
  static constexpr QRgb kLeft2 = 0xFF302010, kTop2 = 0xFF605040, kBottom2 = 0xFF907080;

  void SetUp() override {
    SharpArtTest::SetUp();
    Pair(Edged(1, kLeft1, kTop1, kBottom1), Edged(2, kLeft2, kTop2, kBottom2));
    single_ = Block(pictures_[pictures_.size() - 2]).data;
    ui::WatchPictureDecodesForTest([this](ByteBlock bytes) {
      if (bytes.data == single_) ++singleDecodes_;
      if (bytes.data == pictures_.back().data()) ++doubleDecodes_;
    });
  }
  void TearDown() override {
    ui::WatchPictureDecodesForTest(nullptr);
    SharpArtTest::TearDown();
  }

 protected:
  // Edges two pixels thick, which a picture shrunk as it is read keeps.
  static QImage Edged(int times, QRgb left, QRgb top, QRgb bottom) {
    const int w = 400 * times, h = 300 * times, edge = 2 * times;
    QImage picture = Solid(w, h, kSingleSky);
    QPainter painter(&picture);
    painter.fillRect(0, 0, w, edge, QColor::fromRgb(top));
    painter.fillRect(0, h - edge, w, edge, QColor::fromRgb(bottom));
    painter.fillRect(0, edge, edge, h - 2 * edge, QColor::fromRgb(left));
    return picture;
  }
  ui::WindowLayout EdgedLayout() {
    ui::WindowLayout layout = Layout(kMain, 400, 300);
    layout.background = Block(pictures_[pictures_.size() - 2]);
    return layout;
  }
  // Shows the stage at that size and says whether the bands beside,
  // above and below go on with those edges.
  static void ExpectBands(QGraphicsView* stage, QRgb left, QRgb top, QRgb bottom) {
    Resize(stage, 1920, 1080);
    EXPECT_EQ(stage->grab().toImage().pixel(100, 540), left) << "the side band at 1920x1080";
    Resize(stage, 1080, 1920);
    const QImage portrait = stage->grab().toImage();
    EXPECT_EQ(portrait.pixel(540, 200), top) << "the band above, portrait";
    EXPECT_EQ(portrait.pixel(540, 1800), bottom) << "the band below, portrait";
  }

  const std::uint8_t* single_ = nullptr;
  int singleDecodes_ = 0, doubleDecodes_ = 0;
};

TEST_F(BandsTest, FullScreenAndBackAgainNeverDecodesTheWindowsPictureForTheBands) {
  ASSERT_TRUE(ui::OpenStartupWindowForTest(EdgedLayout()));
  Grab(kMain);
  EXPECT_EQ(singleDecodes_, 1);
  QTest::keyClick(Window(kMain), Qt::Key_F11);
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  {
    SCOPED_TRACE("full screen, from the window's picture");
    ExpectBands(stage, kLeft1, kTop1, kBottom1);
  }
  EXPECT_EQ(singleDecodes_, 1) << "decoded again in full screen, which draws the double size";

  QTest::keyClick(stage, Qt::Key_F11);
  ASSERT_TRUE(WaitUntil([&] { return stage->size() == QSize(400, 300); }));
  stage->grab();
  EXPECT_EQ(singleDecodes_, 2) << "the window drawn at scale 1 again";
  QTest::keyClick(stage, Qt::Key_F11);
  {
    SCOPED_TRACE("full screen again");
    ExpectBands(stage, kLeft1, kTop1, kBottom1);
  }
  EXPECT_EQ(singleDecodes_, 2);
}

TEST_F(BandsTest, StartedFullScreenTheBandsComeFromThePictureItDraws) {
  ui::UseDisplayMode(ui::DisplayMode::FullScreen);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(EdgedLayout()));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  stage->grab();
  EXPECT_EQ(doubleDecodes_, 1) << "the bands and the first frame share one decode";
  ExpectBands(stage, kLeft2, kTop2, kBottom2);
  EXPECT_EQ(singleDecodes_, 0) << "the single size decoded for the bands alone";
}

TEST_F(BandsTest, ADoubleSizePictureThatCannotBeReadLeavesTheSingleSizeDecodedOnce) {
  // Its header, and so its size, can be read; its pixels cannot.
  pictures_.back().resize(64);
  ui::UseDisplayMode(ui::DisplayMode::FullScreen);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(EdgedLayout()));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  ExpectBands(stage, kLeft1, kTop1, kBottom1);
  stage->grab();
  EXPECT_EQ(singleDecodes_, 1);
  EXPECT_EQ(doubleDecodes_, 1);
}

TEST_F(FullScreenTest, ClicksAtTheScaledCentresFindTheControlsOnEveryScreen) {
  ui::UseDisplayMode(ui::DisplayMode::FullScreen);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(MainLayout()));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->geometry(), QGuiApplication::primaryScreen()->geometry());
  const std::pair<int, int> screens[] = {
      {1366, 768}, {1920, 1080}, {3840, 2160}, {1080, 1920}, {640, 480}};
  for (const auto& [w, h] : screens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Resize(stage, w, h);
    for (const Sign& sign : kSigns) {
      SCOPED_TRACE(sign.name);
      clicks_.clear();
      QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, CentreOnStage(stage, sign.rect));
      EXPECT_EQ(clicks_[sign.name], 1);
      EXPECT_EQ(clicks_.size(), 1u) << "another control took the click";
    }
    // Just outside the corner sign, in the band or at the scene's edge.
    clicks_.clear();
    QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, OnStage(stage, 25, 25));
    EXPECT_TRUE(clicks_.empty());
  }
}

TEST_F(FullScreenTest, ATapActsAsAClick) {
  ui::UseDisplayMode(ui::DisplayMode::FullScreen);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(MainLayout()));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  Resize(stage, 1920, 1080);
  // The test owns the device it makes; it goes from the registry with it.
  const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
  const QPoint at = CentreOnStage(stage, kSigns[2].rect);
  QTest::touchEvent(stage->viewport(), screen.get()).press(0, at);
  QTest::touchEvent(stage->viewport(), screen.get()).release(0, at);
  EXPECT_TRUE(WaitUntil([&] { return clicks_["一"] == 1; }));
}

TEST_F(FullScreenTest, TheBandsContinueThePictureAndAreNeverBlack) {
  ui::UseDisplayMode(ui::DisplayMode::FullScreen);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(MainLayout()));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  struct Probe {
    const char* name;
    int w, h, x, y;
    QColor expected;
  };
  const QColor sky = QColor::fromRgb(kSky), meadow = QColor::fromRgb(kMeadow);
  const Probe probes[] = {
      {"left band, sky", 1920, 1080, 100, 200, sky},
      {"right band, meadow", 1920, 1080, 1820, 900, meadow},
      {"right band beside the tree at the edge", 1920, 1080, 1820, 720, meadow},
      {"portrait, above", 1080, 1920, 540, 100, sky},
      {"portrait, below", 1080, 1920, 540, 1850, meadow},
      {"the scene itself", 1920, 1080, 960, 900, meadow},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.name);
    Resize(stage, p.w, p.h);
    const QImage shown = stage->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(p.x, p.y)).name(), p.expected.name());
  }
}

TEST_F(FullScreenTest, F11SwitchesToFullScreenAndBackKeepingWhatIsShown) {
  ASSERT_TRUE(ui::OpenStartupWindowForTest(MainLayout()));
  EXPECT_EQ(Stage(), nullptr) << "the specified start shows the plain window";
  ASSERT_TRUE(ui::WriteProperty(kMain, "一", ui::kText, std::string("\xd2\xbb")));
  QTest::keyClick(Window(kMain), Qt::Key_F11);
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->geometry(), QGuiApplication::primaryScreen()->geometry());

  QTest::keyClick(stage, Qt::Key_F11);
  ASSERT_TRUE(WaitUntil([&] { return stage->size() == QSize(800, 600); }));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(stage->pos(), QPoint(screen.left() + (screen.width() - 800) / 2,
                                 screen.top() + (screen.height() - 600) / 2));
  EXPECT_EQ(ui::ReadProperty(kMain, "一", ui::kText), ui::PropertyValue(std::string("\xd2\xbb")));
  QTest::keyClick(stage, Qt::Key_F11);
  EXPECT_EQ(stage->geometry(), screen);
  // Escape still ends it as in the window.
  QTest::keyClick(stage, Qt::Key_Escape);
  EXPECT_TRUE(WaitUntil([] { return !ui::WindowExistsForTest(kMain); }));
}

TEST_F(FullScreenTest, AWindowTooLargeForTheScreenIsScaledDownToFitWhole) {
  // As with a desktop scale of 2 on a screen of 1280 by 1024.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  ui::WindowLayout large = MainLayout();
  large.width = screen.width() * 2;
  large.height = screen.height() * 3 / 2;
  ASSERT_TRUE(ui::OpenStartupWindowForTest(large));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr) << "shown cut off";
  EXPECT_EQ(stage->size(), QSize(screen.width(), screen.height() * 3 / 4));
  EXPECT_EQ(stage->pos(), QPoint(screen.left(), screen.top() + screen.height() / 8));
}

TEST_F(FullScreenTest, F11BeforeTheWindowShowsChangesHowItWillShow) {
  // As during the splash: only a window loaded before the start-up one.
  ASSERT_TRUE(ui::OpenWindowForTest(Layout("闪", 300, 200)));
  QTest::keyClick(Window("闪"), Qt::Key_F11);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(MainLayout()));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->geometry(), QGuiApplication::primaryScreen()->geometry());
}

TEST_F(FullScreenTest, AWindowLoadedOverItIsScaledCentredAndKeepsF11Out) {
  ui::UseDisplayMode(ui::DisplayMode::FullScreen);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(MainLayout()));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  Resize(stage, 1920, 1080);
  bool closed = false;
  ui::WindowLayout information = Layout("信息", 400, 300);
  ui::ControlLayout close = Label("关", {150, 250, 100, 50});
  close.onLeftButtonDown = [&] { ui::UnloadWindow("信息"); };
  information.controls.push_back(close);
  information.onCreated = [&] {
    QTimer::singleShot(0, [&] {
      Resize(stage, 1920, 1080);
      QTest::keyClick(stage, Qt::Key_F11);
      EXPECT_EQ(stage->geometry().size(), QSize(1920, 1080)) << "F11 under a loaded window";
      // The close label, scaled, where the window stands centred over the scene.
      QTest::mouseClick(stage->viewport(), Qt::LeftButton, {},
                        OnStage(stage, 200 + 200, 150 + 275));
      closed = true;
    });
  };
  ASSERT_TRUE(ui::LoadWindow(information));
  EXPECT_TRUE(closed);
  EXPECT_FALSE(ui::WindowExistsForTest("信息"));
  EXPECT_TRUE(clicks_.empty()) << "the click went through to the window under it";
}

// The parts of the stage painted, frame by frame.
class PaintedParts : public QObject {
 public:
  explicit PaintedParts(QWidget* viewport) { viewport->installEventFilter(this); }
  std::vector<QRect> parts;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      parts.push_back(static_cast<QPaintEvent*>(event)->region().boundingRect());
    return false;
  }
};

TEST_F(FullScreenTest, AWindowRepaintedWholeIsPaintedWithTheBandsInOneFrame) {
  // A large part of the stage sent on its own would be copied on its way to
  // the X server, into a copy kept for the rest of the run.
  ui::UseDisplayMode(ui::DisplayMode::FullScreen);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(MainLayout()));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  Resize(stage, 1920, 1080);
  ui::ProcessEventsForTest();
  const QRect whole = stage->viewport()->rect();
  const struct {
    const char* name;
    std::function<void(QWidget*)> change;
  } changes[] = {
      {"disabled, as under a loaded window", [](QWidget* w) { w->setEnabled(false); }},
      {"enabled again", [](QWidget* w) { w->setEnabled(true); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.name);
    PaintedParts painted(stage->viewport());
    change.change(Window(kMain));
    ui::ProcessEventsForTest();
    ASSERT_FALSE(painted.parts.empty());
    EXPECT_EQ(painted.parts.front(), whole);
    for (const QRect& part : painted.parts)
      EXPECT_TRUE(part == whole ||
                  part.width() * part.height() * 4 < whole.width() * whole.height())
          << "a part of " << part.width() << "x" << part.height() << " painted alone";
  }
}

TEST_F(FullScreenTest, AMessageBoxStandsScaledOverTheSceneAndF11LeavesItBe) {
  enum class Close { Key, Click, Tap };
  // A tap finds its window by where it is on the screen, so the stage that
  // is tapped stands inside the test's screen, smaller than the layout.
  const struct {
    const char* name;
    const char* title;
    std::function<void()> show;
    Close close;
    QSize stage;
  } boxes[] = {
      {"fatal box", "错误", [] { ui::ShowFatalBox("运行时出错!"); }, Close::Click, {1920, 1080}},
      {"notice box", "提示", [] { ui::ShowNoticeBox("保存失败。"); }, Close::Key, {1920, 1080}},
      {"notice box tapped",
       "提示",
       [] { ui::ShowNoticeBox("保存失败。"); },
       Close::Tap,
       {640, 480}}};
  ui::UseDisplayMode(ui::DisplayMode::FullScreen);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(MainLayout()));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.name);
    const ui::SceneFit fit = ui::FitScene(800, 600, box.stage.width(), box.stage.height());
    bool seen = false;
    QTimer::singleShot(0, [&] {
      Resize(stage, box.stage.width(), box.stage.height());
      QMessageBox* shown = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) shown = b;
      ASSERT_NE(shown, nullptr);
      const QGraphicsProxyWidget* onStage = shown->graphicsProxyWidget();
      EXPECT_NE(onStage, nullptr) << "a window of its own, unscaled";
      if (onStage) {
        const QRectF onScreen = stage->mapFromScene(onStage->sceneBoundingRect()).boundingRect();
        EXPECT_NEAR(onScreen.width(), shown->width() * fit.scale, 2);
        EXPECT_NEAR(onScreen.height(), shown->height() * fit.scale, 2);
        EXPECT_NEAR(onScreen.center().x(), fit.left + 400 * fit.scale, fit.scale);
        EXPECT_NEAR(onScreen.center().y(), fit.top + 300 * fit.scale, fit.scale);
      }

      // No window manager draws a frame there: the box shows its title
      // itself, once, above everything else in it.
      const QLabel* title = nullptr;
      int titles = 0;
      for (const QLabel* label : shown->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == QString::fromUtf8(box.title)) {
          title = label;
          ++titles;
        }
      EXPECT_EQ(titles, 1) << "the title shown on the stage";
      if (title && onStage) {
        EXPECT_EQ(title->geometry().top(), 0);
        for (const QWidget* other : shown->findChildren<QWidget*>()) {
          if (other != title && other->isVisible() && other->parentWidget() == shown) {
            EXPECT_GE(other->geometry().top(), title->geometry().bottom())
                << other->metaObject()->className() << " under the title";
          }
        }
        const QImage frame = stage->grab().toImage();
        const QPoint inStrip =
            stage->mapFromScene(onStage->mapToScene(QPointF(2, title->geometry().center().y())));
        EXPECT_EQ(QColor(frame.pixel(inStrip)), title->palette().color(QPalette::Window))
            << "the strip drawn on the stage";
      }

      // Under the box the scene takes no click, and F11 changes nothing.
      QTest::mouseClick(stage->viewport(), Qt::LeftButton, {},
                        CentreOnStage(stage, kSigns[3].rect));
      QTest::keyClick(stage, Qt::Key_F11);
      ui::ProcessEventsForTest();
      EXPECT_EQ(stage->size(), box.stage);
      EXPECT_TRUE(shown->isVisible());
      seen = true;
      const QAbstractButton* ok = shown->button(QMessageBox::Ok);
      if (!onStage || !ok) {
        QTest::keyClick(shown, Qt::Key_Return);
        return;
      }
      // The button where it shows, scaled, under the strip.
      const QPoint atOk = stage->mapFromScene(
          onStage->mapToScene(QRectF(ok->mapTo(shown, QPoint(0, 0)), QSizeF(ok->size())).center()));
      switch (box.close) {
        case Close::Key:
          QTest::keyClick(shown, Qt::Key_Return);
          break;
        case Close::Click:
          QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, atOk);
          break;
        case Close::Tap:
          QTest::touchEvent(stage->viewport(), touchScreen.get()).press(0, atOk);
          QTest::touchEvent(stage->viewport(), touchScreen.get()).release(0, atOk);
          break;
      }
      if (!WaitUntil([&] { return !shown->isVisible(); })) {
        ADD_FAILURE() << "the box's button left it open";
        QTest::keyClick(shown, Qt::Key_Return);
      }
    });
    box.show();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(clicks_.empty()) << "the click went through to the window under the box";
  }
  // The window under it takes clicks and F11 again.
  QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, CentreOnStage(stage, kSigns[2].rect));
  EXPECT_EQ(clicks_["一"], 1);
  QTest::keyClick(stage, Qt::Key_F11);
  EXPECT_TRUE(WaitUntil([&] { return stage->size() == QSize(800, 600); }));
}

TEST_F(FullScreenTest, AWindowedMessageBoxLeavesItsTitleToItsFrame) {
  const struct {
    const char* name;
    const char* title;
    std::function<void()> show;
  } boxes[] = {{"fatal box", "错误", [] { ui::ShowFatalBox("运行时出错!"); }},
               {"notice box", "提示", [] { ui::ShowNoticeBox("保存失败。"); }}};
  ASSERT_TRUE(ui::OpenStartupWindowForTest(MainLayout()));
  ASSERT_EQ(Stage(), nullptr);
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.name);
    bool seen = false;
    QTimer::singleShot(0, [&] {
      QMessageBox* shown = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) shown = b;
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->graphicsProxyWidget(), nullptr);
      EXPECT_EQ(shown->windowTitle(), QString::fromUtf8(box.title));
      for (const QLabel* label : shown->findChildren<QLabel*>()) {
        EXPECT_NE(label->text(), QString::fromUtf8(box.title)) << "the title twice";
      }
      EXPECT_EQ(shown->contentsMargins(), QMargins());
      seen = true;
      QTest::keyClick(shown, Qt::Key_Return);
    });
    box.show();
    EXPECT_TRUE(seen);
  }
}

TEST_F(FullScreenTest, AnEnlargedPictureShortOfItsWindowGoesOnToTheEdgesWithNoLightLine) {
  // As the splash: its picture a column narrower and a row taller than
  // the window, drawn unscaled.
  const QRgb colour = qRgb(200, 120, 60);
  QImage singleImage(520, 320, QImage::Format_RGB32), doubleImage(1040, 640, QImage::Format_RGB32);
  singleImage.fill(colour);
  doubleImage.fill(colour);
  const std::vector<std::uint8_t> pictures[] = {PngBytes(singleImage), PngBytes(doubleImage)};
  ui::WindowLayout splash = Layout("闪", 521, 319);
  splash.background = Block(pictures[0]);
  splash.fit = ui::BackgroundFit::Unscaled;

  // A window of its own shows the button face where the picture ends.
  ASSERT_TRUE(ui::OpenWindowForTest(splash));
  const QImage own = Grab("闪");
  EXPECT_EQ(own.pixel(519, 150), colour);
  EXPECT_EQ(own.pixel(520, 150), Window("闪")->palette().color(QPalette::Button).rgb());
  ui::CloseAllWindowsForTest();

  ui::UseDisplayMode(ui::DisplayMode::FullScreen);
  const struct {
    const char* name;
    bool doubleSize;
  } sizes[] = {{"the single size enlarged", false}, {"the double size", true}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.name);
    if (size.doubleSize) ui::UseDoubleSizeArt([&](ByteBlock) { return Block(pictures[1]); });
    bool seen = false;
    splash.onCreated = [&] {
      QTimer::singleShot(0, [&] {
        QGraphicsView* stage = Stage();
        ASSERT_NE(stage, nullptr);
        // Where the window's edge falls within a screen pixel, beside a band.
        Resize(stage, 1920, 1080);
        const QImage shown = stage->grab().toImage();
        const ui::SceneFit fit =
            ui::FitScene(521, 319, stage->viewport()->width(), stage->viewport()->height());
        const int y = static_cast<int>(fit.top + 150 * fit.scale);
        // From inside the picture, over the window's last column and its
        // edge, into the band: the picture's colour all the way, give or
        // take the rounding of a blend.
        for (int x = static_cast<int>(fit.left + 515 * fit.scale); x < shown.width(); ++x) {
          const QRgb pixel = shown.pixel(x, y);
          EXPECT_LE(std::abs(qRed(pixel) - qRed(colour)) +
                        std::abs(qGreen(pixel) - qGreen(colour)) +
                        std::abs(qBlue(pixel) - qBlue(colour)),
                    3)
              << "at x " << x << ": " << QColor(pixel).name().toStdString();
        }
        seen = true;
        ui::UnloadWindow("闪");
      });
    };
    ASSERT_TRUE(ui::LoadWindow(splash));
    ui::UseDoubleSizeArt(nullptr);
    EXPECT_TRUE(seen);
    ui::ProcessEventsForTest();
  }
}

TEST_F(FullScreenTest, TheSplashOfAFullScreenStartFillsTheScreenAndF11TakesItBack) {
  ui::UseDisplayMode(ui::DisplayMode::FullScreen);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const std::vector<std::uint8_t> picture = PngBytes(SkyAndMeadow().scaled(520, 320));
  ui::WindowLayout splash = Layout("闪", 521, 319);
  splash.background = Block(picture);
  bool seen = false;
  splash.onCreated = [&] {
    QTimer::singleShot(0, [&] {
      QGraphicsView* stage = Stage();
      ASSERT_NE(stage, nullptr);
      ASSERT_NE(Window("闪")->graphicsProxyWidget(), nullptr);
      EXPECT_EQ(stage->geometry(), screen);
      const QImage shown = stage->grab().toImage();
      EXPECT_NE(QColor(shown.pixel(screen.width() / 2, 1)).name(), QColor(Qt::black).name());

      QTest::keyClick(stage, Qt::Key_F11);
      EXPECT_TRUE(WaitUntil([&] { return stage->size() == QSize(521, 319); }));
      QTest::keyClick(stage, Qt::Key_F11);
      EXPECT_TRUE(WaitUntil([&] { return stage->geometry() == screen; }));
      seen = true;
      ui::UnloadWindow("闪");
    });
  };
  ASSERT_TRUE(ui::LoadWindow(splash));
  EXPECT_TRUE(seen);
  ui::ProcessEventsForTest();
  EXPECT_EQ(Stage(), nullptr) << "the splash's stage stayed";
  // The start-up window shows as the last F11 left it.
  ASSERT_TRUE(ui::OpenStartupWindowForTest(MainLayout()));
  ASSERT_NE(Stage(), nullptr);
  EXPECT_EQ(Stage()->geometry(), screen);
}

TEST_F(FullScreenTest, ClassroomExitSignActsOnlyAfterATwoSecondHold) {
  ui::UseDisplayMode(ui::DisplayMode::Classroom);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(MainLayout()));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  Resize(stage, 1920, 1080);
  const QPoint exit = CentreOnStage(stage, kSigns[0].rect);

  QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, exit);
  QTest::mousePress(stage->viewport(), Qt::LeftButton, {}, exit);
  now_ += 1900ms;
  ui::ProcessEventsForTest();
  QTest::mouseRelease(stage->viewport(), Qt::LeftButton, {}, exit);
  now_ += 5s;
  WaitUntil([] { return false; }, 100);  // the ring's looks, had it stayed
  EXPECT_EQ(clicks_["退出"], 0) << "a short press";

  QTest::mousePress(stage->viewport(), Qt::LeftButton, {}, exit);
  now_ += 2s;
  EXPECT_TRUE(WaitUntil([&] { return clicks_["退出"] == 1; }));
  QTest::mouseRelease(stage->viewport(), Qt::LeftButton, {}, exit);
  // Other controls act at once, as in full screen.
  QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, CentreOnStage(stage, kSigns[2].rect));
  EXPECT_EQ(clicks_["一"], 1);
}

TEST_F(FullScreenTest, ClassroomKeysAndCloseRequestsDoNothingButAHeldEscape) {
  ui::UseDisplayMode(ui::DisplayMode::Classroom);
  ASSERT_TRUE(ui::OpenStartupWindowForTest(MainLayout()));
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  for (const Qt::Key key : {Qt::Key_F11, Qt::Key_A, Qt::Key_Escape, Qt::Key_F4, Qt::Key_Return})
    QTest::keyClick(stage, key);
  QTest::keyClick(stage, Qt::Key_F4, Qt::AltModifier);
  stage->close();
  Window(kMain)->close();
  now_ += 10s;
  ui::ProcessEventsForTest();
  EXPECT_TRUE(ui::WindowExistsForTest(kMain));
  EXPECT_EQ(stage->geometry(), screen) << "left full screen";

  QTest::keyPress(stage, Qt::Key_Escape);
  now_ += 1s;
  // The X server's repeat of a held key: a release not marked as a repeat
  // and a press at once after it.
  QTest::keyRelease(stage, Qt::Key_Escape);
  QTest::keyPress(stage, Qt::Key_Escape);
  now_ += 1s;
  EXPECT_TRUE(WaitUntil([] { return !ui::WindowExistsForTest(kMain); }));
}

// Run with two screens side by side (the test list sets them up).
using TwoScreens = FullScreenTest;

TEST_F(TwoScreens, FullScreenGoesToTheScreenTheWindowIsOnAndComesBackThere) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_GE(screens.size(), 2) << "started without the two screens";
  const QRect second = screens[1]->geometry();
  ASSERT_TRUE(ui::OpenStartupWindowForTest(MainLayout()));
  QWidget* window = Window(kMain);
  window->move(second.center() - QPoint(400, 300));
  ASSERT_TRUE(WaitUntil([&] { return window->screen() == screens[1]; }));

  QTest::keyClick(window, Qt::Key_F11);
  QGraphicsView* stage = Stage();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->geometry(), second);
  QTest::keyClick(stage, Qt::Key_F11);
  EXPECT_TRUE(WaitUntil([&] { return stage->size() == QSize(800, 600); }));
  EXPECT_EQ(stage->geometry().center(), second.center());
}

}  // namespace
}  // namespace shizi::test
