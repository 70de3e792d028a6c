// SPDX-License-Identifier: GPL-3.0-or-later
// Windows coming and going: Created before all else, modal loads with their
// nested loops, deferred destruction, timers that go on under a modal
// window, the Escape key, the fatal box and the themed look.
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <thread>
#include <vector>

#include "platform/toolkit/toolkit.h"
#include "toolkit_fixture.h"

namespace shizi::test {
namespace {

// Ends a test that would otherwise wait for ever in a nested loop; far
// beyond what a busy machine needs.
constexpr int kPatienceMs = 30000;
class Watchdog {
 public:
  explicit Watchdog(int milliseconds) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [] { ui::CloseAllWindowsForTest(); });
    timer_.start(milliseconds);
  }
  bool fired() const { return !timer_.isActive(); }

 private:
  QTimer timer_;
};

TEST_F(ToolkitTest, CreatedRunsFirstAndBeforeTheWindowIsShown) {
  std::vector<std::string> log;
  ui::WindowLayout layout =
      Layout("先", 100, 100, {Timer("时钟", 5, [&] { log.push_back("tick"); })});
  layout.onCreated = [&] {
    log.push_back(Window("先")->isVisible() ? "created, shown" : "created");
    // Events dispatched meanwhile must not reach the window's timer.
    WaitUntil([] { return false; }, 30);
  };
  ASSERT_TRUE(ui::OpenWindowForTest(layout));
  ASSERT_TRUE(WaitUntil([&] { return log.size() >= 3; }));
  EXPECT_EQ(log[0], "created");
  EXPECT_EQ(log[1], "tick");
}

TEST_F(ToolkitTest, WindowsAreFramelessFixedAndCentredOnTheScreen) {
  ASSERT_TRUE(ui::OpenWindowForTest(Layout("中", 300, 200)));
  QWidget* window = Window("中");
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(window->pos(), QPoint(screen.left() + (screen.width() - 300) / 2,
                                  screen.top() + (screen.height() - 200) / 2));
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_TRUE(window->windowTitle().isEmpty());
}

TEST_F(ToolkitTest, WindowsThatCannotBeMade) {
  ASSERT_TRUE(ui::OpenWindowForTest(Layout("重", 100, 100)));
  EXPECT_FALSE(ui::OpenWindowForTest(Layout("重", 100, 100))) << "name taken";
  EXPECT_FALSE(ui::LoadWindow(Layout("重", 100, 100))) << "name taken";
  EXPECT_FALSE(ui::OpenWindowForTest(Layout("零", 0, 100)));
  EXPECT_FALSE(ui::OpenWindowForTest(Layout("双", 100, 100, {Label("同", {}), Label("同", {})})));
  ui::ControlLayout orphan = Label("孤", {});
  orphan.container = "无此页框";
  EXPECT_FALSE(ui::OpenWindowForTest(Layout("孤窗", 100, 100, {orphan})));
  EXPECT_FALSE(ui::WindowExistsForTest("孤窗"));
}

TEST_F(ToolkitTest, UnloadFromItsOwnHandlerWaitsUntilTheHandlerReturns) {
  bool existedAfterAsking = false;
  ui::ControlLayout close = Label("关", {0, 0, 50, 50});
  close.onLeftButtonDown = [&] {
    ui::UnloadWindow("自");
    existedAfterAsking = ui::WindowExistsForTest("自");
  };
  ASSERT_TRUE(ui::OpenWindowForTest(Layout("自", 100, 100, {close})));
  ui::RaiseEventForTest("自", "关", ui::Event::LeftButtonDown);
  EXPECT_TRUE(existedAfterAsking);
  ui::ProcessEventsForTest();
  EXPECT_FALSE(ui::WindowExistsForTest("自"));
}

// The main window's help label loads a modal window; that window's timer
// closes it on its third tick, while the main window's own timer goes on.
TEST_F(ToolkitTest, ModalLoadFromAHandlerRunsANestedLoopAndRestoresTheOthers) {
  int mainTicks = 0, infoTicks = 0;
  int mainTicksAtFirstInfoTick = -1, mainTicksAtLastInfoTick = -1;
  bool mainEnabledWhileModal = true, infoIsToolWindow = false, infoIsModal = false;
  bool loadReturned = false, infoExistedAfterLoad = true;

  ui::WindowLayout info = Layout(
      "信息", 120, 80, {Timer("时钟", 0, [&] {
        if (++infoTicks == 1) mainTicksAtFirstInfoTick = mainTicks;
        if (infoTicks == 3) {
          mainTicksAtLastInfoTick = mainTicks;
          mainEnabledWhileModal = Window("主")->isEnabled();
          infoIsToolWindow = (Window("信息")->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
          infoIsModal = Window("信息")->isModal();
          ui::UnloadWindow("信息");
        }
      })});
  info.onCreated = [] { ui::WriteProperty("信息", "时钟", ui::kPeriod, 20); };

  ui::ControlLayout help = Label("帮助", {0, 0, 50, 50});
  help.onLeftButtonDown = [&] {
    loadReturned = ui::LoadWindow(info);
    infoExistedAfterLoad = ui::WindowExistsForTest("信息");
  };
  ASSERT_TRUE(ui::OpenWindowForTest(
      Layout("主", 200, 200, {help, Timer("时钟", 5, [&] { ++mainTicks; })})));
  ASSERT_TRUE(ui::OpenWindowForTest(Layout("旁", 50, 50)));
  Window("旁")->setEnabled(false);

  Watchdog watchdog(kPatienceMs);
  ui::RaiseEventForTest("主", "帮助", ui::Event::LeftButtonDown);
  ASSERT_FALSE(watchdog.fired()) << "the modal window never closed";

  EXPECT_TRUE(loadReturned);
  EXPECT_FALSE(infoExistedAfterLoad);
  EXPECT_EQ(infoTicks, 3);
  EXPECT_GT(mainTicksAtLastInfoTick, mainTicksAtFirstInfoTick)
      << "main timer stopped under the modal window";
  EXPECT_FALSE(mainEnabledWhileModal);
  EXPECT_TRUE(infoIsToolWindow);
  EXPECT_TRUE(infoIsModal);
  EXPECT_TRUE(Window("主")->isEnabled());
  EXPECT_FALSE(Window("旁")->isEnabled()) << "a window disabled before stays so";
}

TEST_F(ToolkitTest, CreatedHandlerMayLoadAModalWindowBeforeItsOwnWindowShows) {
  bool mainVisibleDuringSplash = true;
  ui::WindowLayout splash = Layout("启动", 100, 60, {Timer("时钟", 0, [&] {
                                     mainVisibleDuringSplash = Window("主")->isVisible();
                                     ui::UnloadWindow("启动");
                                   })});
  splash.onCreated = [] { ui::WriteProperty("启动", "时钟", ui::kPeriod, 5); };
  ui::WindowLayout main = Layout("主", 200, 200);
  main.onCreated = [&] { ui::LoadWindow(splash); };
  Watchdog watchdog(kPatienceMs);
  ASSERT_TRUE(ui::OpenWindowForTest(main));
  ASSERT_FALSE(watchdog.fired());
  EXPECT_FALSE(mainVisibleDuringSplash);
  EXPECT_FALSE(ui::WindowExistsForTest("启动"));
  EXPECT_TRUE(Window("主")->isVisible());
  EXPECT_TRUE(Window("主")->isEnabled());
}

TEST_F(ToolkitTest, RunEventLoopEndsWhenTheLastWindowIsGone) {
  int ticks = 0;
  ui::WindowLayout main = Layout("主", 100, 100, {Timer("时钟", 5, [&] {
                                   // Ticks after the unload was asked do no harm.
                                   if (++ticks >= 3) ui::UnloadWindow("主");
                                 })});
  Watchdog watchdog(kPatienceMs);
  EXPECT_TRUE(ui::RunEventLoop(main));
  EXPECT_FALSE(watchdog.fired());
  EXPECT_FALSE(ui::WindowExistsForTest("主"));
  EXPECT_FALSE(ui::RunEventLoop(Layout("坏", 0, 0)));
}

struct EscapeCase {
  std::string name;
  bool escapeCloses;
};

class EscapeKey : public ToolkitTest, public ::testing::WithParamInterface<EscapeCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, EscapeKey,
                         ::testing::Values(EscapeCase{"Closes", true},
                                           EscapeCase{"Ignored", false}),
                         [](const auto& info) { return info.param.name; });

TEST_P(EscapeKey, AsksTheWindowToClose) {
  ui::ControlLayout box;
  box.name = "文本";
  box.kind = ui::ControlKind::EditBox;
  box.rect = {0, 0, 100, 50};
  box.text = "a\r\nb";
  ui::WindowLayout layout = Layout("键", 200, 100, {box});
  layout.escapeCloses = GetParam().escapeCloses;
  ASSERT_TRUE(ui::OpenWindowForTest(layout));
  // Even with the focus in the text box, the window gets the key.
  Control("键", "文本")->setFocus();
  QTest::keyClick(Control("键", "文本"), Qt::Key_Escape);
  ui::ProcessEventsForTest();
  EXPECT_EQ(ui::WindowExistsForTest("键"), !GetParam().escapeCloses);
}

TEST_F(ToolkitTest, PageControlShowsTheControlsOfTheSelectedPage) {
  ui::ControlLayout pages;
  pages.name = "页框";
  pages.kind = ui::ControlKind::PageControl;
  pages.rect = {16, 21, 300, 200};
  pages.pageCaptions = {"\xc8\xed\xbc\xfe", "\xb9\xd8\xd3\xda"};
  ui::ControlLayout text;
  text.name = "文本";
  text.kind = ui::ControlKind::EditBox;
  text.rect = {3, 24, 290, 170};
  text.text = "\xd2\xbb\r\n\xb6\xfe";  // 一 CRLF 二
  text.container = "页框";
  ui::ControlLayout picture;
  picture.name = "图片";
  picture.kind = ui::ControlKind::PicBox;
  picture.rect = {5, 24, 290, 170};
  picture.container = "页框";
  picture.page = 1;
  ASSERT_TRUE(ui::OpenWindowForTest(Layout("页", 400, 300, {pages, text, picture})));

  auto* box = Control<QPlainTextEdit>("页", "文本");
  EXPECT_EQ(box->parentWidget(), Control("页", "页框"));
  EXPECT_EQ(box->geometry(), QRect(3, 24, 290, 170));
  EXPECT_EQ(box->toPlainText(), Q("一\n二"));
  EXPECT_TRUE(box->isReadOnly());
  EXPECT_TRUE(box->isVisible());
  EXPECT_FALSE(Control("页", "图片")->isVisible());

  auto* tabs = Control("页", "页框")->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(1), Q("关于"));
  tabs->setCurrentIndex(1);
  EXPECT_FALSE(box->isVisible());
  EXPECT_TRUE(Control("页", "图片")->isVisible());
}

// What a message box showed, seen from inside its loop, which Return then
// ends.
struct BoxSeen {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
};

BoxSeen ShowAndClose(const std::function<void()>& show) {
  BoxSeen seen;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size())};
    QTest::keyClick(box, Qt::Key_Return);
  });
  Watchdog watchdog(kPatienceMs);
  show();
  EXPECT_FALSE(watchdog.fired());
  return seen;
}

TEST_F(ToolkitTest, MessageBoxesHaveTheirTitleIconAndOneOkButton) {
  ASSERT_TRUE(ui::OpenWindowForTest(Layout("主", 100, 100)));
  const struct {
    const char* name;
    std::function<void()> show;
    const char* title;
    QMessageBox::Icon icon;
  } cases[] = {
      {"fatal box", [] { ui::ShowFatalBox("运行时出错!"); }, "错误", QMessageBox::Critical},
      {"notice box", [] { ui::ShowNoticeBox("运行时出错!"); }, "提示", QMessageBox::Warning},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BoxSeen seen = ShowAndClose(c.show);
    EXPECT_EQ(seen.title, Q(c.title));
    EXPECT_EQ(seen.text, Q("运行时出错!"));
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, 1);
  }
  // Ending the program is the fatal handler's part, after the box.
  ui::ProcessEventsForTest();
  EXPECT_TRUE(ui::WindowExistsForTest("主")) << "a box ends nothing";
}

TEST_F(ToolkitTest, ThemedLookIsSetOnceForTheWholeProgram) {
  ui::UseThemedLook(3);
  const QStyle* themed = QApplication::style();
  ui::UseThemedLook(3);
  EXPECT_EQ(QApplication::style(), themed);
  ASSERT_TRUE(ui::OpenWindowForTest(Layout("后", 50, 50)));
  EXPECT_EQ(Window("后")->style(), themed);
}

}  // namespace
// Speaking tasks tell of their end from their own threads; what they post
// must run on the interface thread, in the order posted.
TEST_F(ToolkitTest, StepsPostedFromAnotherThreadRunOnTheInterfaceThreadInOrder) {
  const std::thread::id interfaceThread = std::this_thread::get_id();
  std::vector<int> ran;
  bool elsewhere = false;
  std::thread([&] {
    for (int i = 0; i < 3; ++i)
      ui::PostToInterfaceThread([&, i] {
        ran.push_back(i);
        elsewhere = elsewhere || std::this_thread::get_id() != interfaceThread;
      });
  }).join();
  EXPECT_TRUE(ran.empty()) << "a step waits for the interface thread's turn";
  EXPECT_TRUE(WaitUntil([&] { return ran.size() == 3; }));
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(elsewhere);
}

}  // namespace shizi::test
