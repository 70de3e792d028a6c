// SPDX-License-Identifier: GPL-3.0-or-later
// Properties by number: what each control kind answers, and the rules of
// Width, Text, Period and MousePointer.
#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QPixmap>
#include <QPlainTextEdit>

#include "cursor_bytes.h"
#include "toolkit_fixture.h"

namespace shizi::test {
namespace {

using ui::PropertyValue;

// What the window system's pointer coming to a widget does to it.
void MouseComesTo(QWidget* widget) {
  // The three points are the position in the widget, in the window and on the screen; they are all
  // the same here because only the arrival counts. sendEvent delivers before it returns and does
  // not take ownership, so the event can live on the stack and the caller can check the cursor
  // straight away.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(widget, &enter);
}

constexpr std::string_view kWindow = "属性窗口";

// Opens one window before each test, so the values in its layout are the starting point the tests
// below rely on: the button is 40 wide, the label reads "abc", the timer has period 0 and the
// picture box is hidden. Changing one of these means changing the expected results of the refused
// writes too.
class Properties : public ToolkitTest {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on to
    // look up controls in a window that did not open.
    ASSERT_TRUE(ui::OpenWindowForTest(
        Layout(std::string(kWindow), 300, 200,
               {{.name = "标签",
                 .kind = ui::ControlKind::TransLabel,
                 .rect = {10, 10, 100, 30},
                 .text = "abc"},
                {.name = "按钮", .kind = ui::ControlKind::PicBtn, .rect = {20, 50, 40, 30}},
                Timer("时钟", 0, [] {}),
                {.name = "文本", .kind = ui::ControlKind::EditBox, .rect = {10, 100, 200, 80}},
                {.name = "图片",
                 .kind = ui::ControlKind::PicBox,
                 .rect = {220, 10, 40, 40},
                 .hidden = true}})));
  }
};

// One write to one control followed by a read of the same number.
struct PropertyCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and made of ASCII
  // letters, digits or underscores; the Chinese control names could not serve for this.
  std::string name;
  std::string control;
  int number;
  PropertyValue written;
  bool accepted;
  // For a refused write this is the old value, or monostate where the control does not have the
  // property or does not exist. For an accepted one it need not equal what was written: a glow of
  // -7 is accepted and reads back as -1.
  PropertyValue readAfter;
};

class PropertyTable : public Properties, public ::testing::WithParamInterface<PropertyCase> {};

const std::string kGbk = "\xd6\xd0\xce\xc4";  // two Chinese characters in GBK
// The length is given because the zero byte would otherwise end the string after two bytes. All
// four must come back unchanged.
const std::string kNotGbk = std::string("\xff\x80\x00z", 4);

// Refusal shows in two ways. A wrong type or range keeps the old value: width -1 on the button is
// refused and 40 is read. A property the control does not answer to gives monostate, as with the
// width of the label, even though the layout gave it a width of 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyTable,
    ::testing::Values(
        PropertyCase{"WidthOfPicBtn", "按钮", ui::kWidth, 60, true, 60},
        PropertyCase{"NegativeWidth", "按钮", ui::kWidth, -1, false, 40},
        PropertyCase{"WidthAsText", "按钮", ui::kWidth, std::string("60"), false, 40},
        PropertyCase{"GbkText", "标签", ui::kText, kGbk, true, kGbk},
        PropertyCase{"BytesThatAreNotGbk", "标签", ui::kText, kNotGbk, true, kNotGbk},
        PropertyCase{"EmptyText", "标签", ui::kText, std::string(), true, std::string()},
        PropertyCase{"TextAsNumber", "标签", ui::kText, 5, false, std::string("abc")},
        PropertyCase{"PeriodOfTimer", "时钟", ui::kPeriod, 50, true, 50},
        PropertyCase{"PeriodAsText", "时钟", ui::kPeriod, std::string("50"), false, 0},
        PropertyCase{"GlowOfTransLabel", "标签", ui::kGlow, 0xffd700, true, 0xffd700},
        PropertyCase{"NoGlow", "标签", ui::kGlow, -7, true, -1},
        PropertyCase{"GlowAsText", "标签", ui::kGlow, std::string("x"), false, -1},
        PropertyCase{"TextShiftLeft", "标签", ui::kTextShift, -4, true, -4},
        PropertyCase{"TextAsShift", "标签", ui::kTextShift, std::string("4"), false, 0},
        PropertyCase{"HiddenPicBoxShown", "图片", ui::kVisible, 1, true, 1},
        PropertyCase{"PicBoxHiddenByItsLayout", "图片", ui::kVisible, std::string("1"), false, 0},
        PropertyCase{"PictureThatIsNoPicture", "图片", ui::kPicture, ByteBlock{}, false,
                     ByteBlock{}},
        PropertyCase{"PictureShiftLeft", "图片", ui::kPictureShift, -30, true, -30},
        PropertyCase{"GlowOfPicBox", "图片", ui::kGlow, 0, false, std::monostate{}},
        PropertyCase{"WidthOfTransLabel", "标签", ui::kWidth, 60, false, std::monostate{}},
        PropertyCase{"TextOfPicBtn", "按钮", ui::kText, std::string("x"), false, std::monostate{}},
        PropertyCase{"TextOfEditBox", "文本", ui::kText, std::string("x"), false, std::monostate{}},
        PropertyCase{"UnknownNumber", "标签", 99, 1, false, std::monostate{}},
        PropertyCase{"UnknownControl", "无此控件", ui::kText, std::string("x"), false,
                     std::monostate{}}),
    [](const auto& info) { return info.param.name; });

// The read follows a refused write as well, which is what shows that the refusal left the old
// value alone.
TEST_P(PropertyTable, WriteThenRead) {
  const PropertyCase& c = GetParam();
  EXPECT_EQ(ui::WriteProperty(kWindow, c.control, c.number, c.written), c.accepted);
  EXPECT_EQ(ui::ReadProperty(kWindow, c.control, c.number), c.readAfter);
}

TEST_F(Properties, UnknownWindowHasNoProperties) {
  EXPECT_FALSE(ui::WriteProperty("无此窗口", "标签", ui::kText, std::string("x")));
  EXPECT_EQ(ui::ReadProperty("无此窗口", "标签", ui::kText), PropertyValue{});
}

TEST_F(Properties, WidthResizesAtOnceKeepingPositionAndHeight) {
  ASSERT_TRUE(ui::WriteProperty(kWindow, "按钮", ui::kWidth, 13));
  // Comparing the whole rectangle catches a move or a change of height: from 20, 50, 40, 30 only
  // the third number may change. No events are processed in between, so the write itself has to
  // resize.
  EXPECT_EQ(Control(kWindow, "按钮")->geometry(), QRect(20, 50, 13, 30));
}

TEST_F(Properties, PeriodRules) {
  // The timer is a QTimer below the window whose object name is the control's name.
  auto* timer = Window(kWindow)->findChild<QTimer*>(Q("时钟"));
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->isActive());

  ASSERT_TRUE(ui::WriteProperty(kWindow, "时钟", ui::kPeriod, 400));
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 400);
  // Lets at least 100 of the 400 ms run off, so that a restart by the next write would show as a
  // remaining time back near 400.
  ASSERT_TRUE(WaitUntil([&] { return timer->remainingTime() <= 300; }));

  // The value it already has changes nothing: the count-down goes on.
  ASSERT_TRUE(ui::WriteProperty(kWindow, "时钟", ui::kPeriod, 400));
  EXPECT_LE(timer->remainingTime(), 300);

  // A new value restarts it: more is left than the old count-down had,
  // however long this thread was held up since the write.
  ASSERT_TRUE(ui::WriteProperty(kWindow, "时钟", ui::kPeriod, 600));
  EXPECT_GT(timer->remainingTime(), 300);

  ASSERT_TRUE(ui::WriteProperty(kWindow, "时钟", ui::kPeriod, 0));
  EXPECT_FALSE(timer->isActive());
  // Starts the timer again so that the negative period has something to stop. Unlike a negative
  // width, -5 is accepted and acts like 0.
  ASSERT_TRUE(ui::WriteProperty(kWindow, "时钟", ui::kPeriod, 30));
  ASSERT_TRUE(ui::WriteProperty(kWindow, "时钟", ui::kPeriod, -5));
  EXPECT_FALSE(timer->isActive());
}

TEST_F(Properties, MousePointerFromTheFirstImageOfACursorFile) {
  // The two images differ in size, colour and hotspot, so taking the wrong one would show in the
  // checks below.
  const auto file = CursorFileBytes(
      {{.width = 32, .height = 32, .hotspotX = 3, .hotspotY = 4, .colour = 0xFFFF0000},
       {.width = 48, .height = 48, .colour = 0xFF00FF00}});
  QWidget* label = Control(kWindow, "标签");
  EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);

  ASSERT_TRUE(ui::WriteProperty(kWindow, "标签", ui::kMousePointer, Block(file)));
  // The write alone does not change the cursor of a control the mouse is not over; the enter event
  // applies it.
  MouseComesTo(label);
  const QCursor cursor = label->cursor();
  EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursor.hotSpot(), QPoint(3, 4));
  const QImage picture = cursor.pixmap().toImage();
  EXPECT_EQ(picture.size(), QSize(32, 32));
  EXPECT_EQ(picture.pixel(10, 10), 0xFFFF0000u);
  // Reading gives back the whole file as written, second image included, not just the image in
  // use.
  EXPECT_EQ(ui::ReadProperty(kWindow, "标签", ui::kMousePointer), PropertyValue(Block(file)));
}

TEST_F(Properties, MalformedPointerChangesNothing) {
  const auto good = CursorFileBytes({{.hotspotX = 5, .hotspotY = 6}});
  auto bad = good;
  // Byte 2 is the low byte of the file's type field, 2 for a cursor and 1 for an icon. Nothing
  // else differs from the good file, so the type alone causes the refusal.
  bad[2] = 1;  // an icon, not a cursor
  ASSERT_TRUE(ui::WriteProperty(kWindow, "标签", ui::kMousePointer, Block(good)));
  EXPECT_FALSE(ui::WriteProperty(kWindow, "标签", ui::kMousePointer, Block(bad)));
  EXPECT_FALSE(ui::WriteProperty(kWindow, "标签", ui::kMousePointer, std::string("x")));
  MouseComesTo(Control(kWindow, "标签"));
  // The good pointer is first shown here, after both refused writes, so neither of them replaced
  // the stored value.
  EXPECT_EQ(Control(kWindow, "标签")->cursor().hotSpot(), QPoint(5, 6));
  EXPECT_EQ(ui::ReadProperty(kWindow, "标签", ui::kMousePointer), PropertyValue(Block(good)));
}

// The hand's frames are written to every control ten times a second; only
// the control under the mouse sends its pointer to the window system at
// once, and any other shows its latest frame the moment the mouse comes.
TEST_F(Properties, PointerAwayFromTheMouseShowsItsLatestFrameWhenTheMouseComes) {
  // The hotspot serves as the frame's number: reading it from a cursor tells which frame is
  // showing.
  const auto first = CursorFileBytes({{.hotspotX = 1, .hotspotY = 1}});
  const auto second = CursorFileBytes({{.hotspotX = 2, .hotspotY = 2}});
  const auto third = CursorFileBytes({{.hotspotX = 3, .hotspotY = 3}});
  QWidget* away = Control(kWindow, "标签");
  QWidget* under = Control(kWindow, "按钮");
  // Set by hand, since no real mouse is over the window; this attribute decides whether a write is
  // shown at once.
  under->setAttribute(Qt::WA_UnderMouse);
  for (const auto* frame : {&first, &second}) {
    ASSERT_TRUE(ui::WriteProperty(kWindow, "标签", ui::kMousePointer, Block(*frame)));
    ASSERT_TRUE(ui::WriteProperty(kWindow, "按钮", ui::kMousePointer, Block(*frame)));
  }
  EXPECT_EQ(under->cursor().hotSpot(), QPoint(2, 2));
  // The stored value and the shown cursor part here: the label still has the arrow, while reading
  // the property already gives the second frame.
  EXPECT_EQ(away->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(ui::ReadProperty(kWindow, "标签", ui::kMousePointer), PropertyValue(Block(second)));

  MouseComesTo(away);
  // The first frame was overwritten before the mouse came and is never shown on the label.
  EXPECT_EQ(away->cursor().hotSpot(), QPoint(2, 2));
  // Under the mouse, a frame is shown at once.
  away->setAttribute(Qt::WA_UnderMouse);
  ASSERT_TRUE(ui::WriteProperty(kWindow, "标签", ui::kMousePointer, Block(third)));
  EXPECT_EQ(away->cursor().hotSpot(), QPoint(3, 3));
  // Gone again, a later frame waits for it.
  away->setAttribute(Qt::WA_UnderMouse, false);
  ASSERT_TRUE(ui::WriteProperty(kWindow, "标签", ui::kMousePointer, Block(first)));
  EXPECT_EQ(away->cursor().hotSpot(), QPoint(3, 3));
  MouseComesTo(away);
  EXPECT_EQ(away->cursor().hotSpot(), QPoint(1, 1));
}

TEST_F(Properties, ControlsWithoutPointerShowTheArrowNotTheWindowsPointer) {
  // Closes the window from SetUp, as this test needs pointers given in the layout instead of
  // written later.
  ui::CloseAllWindowsForTest();
  const auto hand = CursorFileBytes({{.hotspotX = 1, .hotspotY = 2}});
  ui::ControlLayout own = Label("有", {0, 0, 50, 20});
  own.pointer = Block(hand);
  ui::ControlLayout box;
  box.name = "文本";
  box.kind = ui::ControlKind::EditBox;
  box.rect = {0, 50, 100, 50};
  box.pointer = Block(hand);
  ui::WindowLayout layout = Layout("手", 200, 200, {own, Label("无", {0, 20, 50, 20}), box});
  // The window gets the same hand, so a control that took over its parent's cursor would show
  // hotspot 1, 2 instead of the arrow.
  layout.pointer = Block(hand);
  ASSERT_TRUE(ui::OpenWindowForTest(layout));

  // No enter event is sent in this test: pointers from the layout are in place as soon as the
  // window is open.
  EXPECT_EQ(Window("手")->cursor().hotSpot(), QPoint(1, 2));
  EXPECT_EQ(Control("手", "有")->cursor().hotSpot(), QPoint(1, 2));
  EXPECT_EQ(Control("手", "无")->cursor().shape(), Qt::ArrowCursor);
  // A Qt widget without a cursor of its own shows its parent's. The attribute shows that the arrow
  // was set on the label itself, which is what keeps the window's hand off it.
  EXPECT_TRUE(Control("手", "无")->testAttribute(Qt::WA_SetCursor));
  // Over the text itself, not only over the box's frame.
  EXPECT_EQ(Control<QPlainTextEdit>("手", "文本")->viewport()->cursor().hotSpot(), QPoint(1, 2));
}

}  // namespace
}  // namespace shizi::test
