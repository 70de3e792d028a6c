// SPDX-License-Identifier: GPL-3.0-or-later
// The four buttons of the main window: play reads the page aloud, stop ends
// every speaking task, save remembers the page shown, open saved shows it
// again, also in a later run.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/text/text_codec.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/toolkit_testing.h"
#include "screens/main_window_names.h"
#include "tests/engine/speech_world.h"
#include "tests/lesson/lesson_fixture.h"

namespace shizi::testing {
namespace {

namespace mw = main_window;
namespace fs = std::filesystem;
using Page = std::array<std::string, 5>;

const std::vector<std::string> kTwelve = {"一", "二", "三", "四", "五", "六",
                                          "七", "八", "九", "十", "上", "下"};
const Page kFirstPage{"一", "二", "三", "四", "五"};
const Page kSecondPage{"六", "七", "八", "九", "十"};
const Page kThirdPage{"上", "下", "", "", ""};

void MakeTwelve() {
  std::vector<Row> rows;
  for (const std::string& c : kTwelve) rows.push_back(CharacterRow(c));
  MakeStoreFile("sz1.sys", PageStoreFields(), rows);
}

void Click(std::string_view button) {
  ui::RaiseEventForTest(mw::kWindow, button, ui::Event::Clicked);
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Gbk(const std::string& utf8) { return Utf8ToGbk(utf8).value(); }

// Every character of the twelve has a recording named after it.
SpeechWorld::Recordings TwelveRecordings() {
  SpeechWorld::Recordings recordings;
  for (const std::string& c : kTwelve) recordings[Gbk(c)] = "rec-" + c;
  return recordings;
}

Log Spoken(const std::vector<std::string>& characters, int pause) {
  Log log;
  for (const std::string& c : characters) {
    log.push_back("find " + Gbk(c));
    log.push_back("play [rec-" + c + "]");
    log.push_back("sleep " + std::to_string(pause));
  }
  return log;
}

class ButtonsTest : public LessonTest {
 protected:
  // The lesson speaks through a real engine whose recordings and pauses go
  // to the world's log.
  void SpeakThroughEngine() { engine_ = &engineStorage_.emplace(world_.Loader(), world_, world_); }
  ~ButtonsTest() override {
    // The fixture's lesson may still hand speech to the engine: none after this.
    world_.OpenGate();
    engine_ = nullptr;
    engineStorage_.reset();
    EXPECT_TRUE(world_.WaitForRelease()) << "a speaking task never ended";
  }
  Log SpokenSinceLoad() {
    Log log = world_.TakeLog();
    std::erase(log, "bank released");
    return log;
  }

  SpeechWorld world_{TwelveRecordings()};
  std::optional<ReadAloudEngine> engineStorage_;
};

TEST_F(ButtonsTest, PlayReadsThePageInOrderEachCharacterHeardToItsEnd) {
  MakeTwelve();
  Start();
  SpeakThroughEngine();
  Click(mw::kPlayButton);
  ASSERT_EQ(spoken_.size(), 1u);
  EXPECT_EQ(spoken_[0].text, "一二三四五");
  EXPECT_EQ(spoken_[0].speed, 1);
  ASSERT_TRUE(world_.WaitForEndedTasks(1));
  // 990 ms after each character: longer than any recording of the bank.
  EXPECT_EQ(SpokenSinceLoad(), Spoken({"一", "二", "三", "四", "五"}, 990));

  // The empty labels of the last page are skipped, not waited for.
  NextPage();
  NextPage();
  Click(mw::kPlayButton);
  ASSERT_TRUE(world_.WaitForEndedTasks(2));
  EXPECT_EQ(SpokenSinceLoad(), Spoken({"上", "下"}, 990));
  EXPECT_EQ(PageLabels(), kThirdPage) << "reading moves no page";
}

TEST_F(ButtonsTest, StopEndsEveryTaskBeforeItsNextCharacterWhoeverStartedIt) {
  MakeTwelve();
  Start();
  SpeakThroughEngine();
  world_.CloseGate();
  ClickCharacter(3);  // one task, speaking the clicked character
  ASSERT_TRUE(world_.WaitForSleepers(1));
  Click(mw::kPlayButton);  // a second task reading the page
  ASSERT_TRUE(world_.WaitForSleepers(2));
  Click(mw::kStopButton);
  EXPECT_EQ(stops_, 1);
  world_.OpenGate();
  ASSERT_TRUE(world_.WaitForEndedTasks(2));
  Log log = SpokenSinceLoad();
  EXPECT_EQ(std::count(log.begin(), log.end(), "play [rec-一]"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "play [rec-三]"), 1) << "the click's own character";
  EXPECT_EQ(std::count(log.begin(), log.end(), "play [rec-二]"), 0) << "the page reading went on";

  // The next press speaks normally again.
  Click(mw::kPlayButton);
  ASSERT_TRUE(world_.WaitForEndedTasks(3));
  EXPECT_EQ(SpokenSinceLoad(), Spoken({"一", "二", "三", "四", "五"}, 990));
}

// What a child does with the buttons and labels, one press after another,
// each made while the speech started before it pauses after its first
// character, and what is heard in the end.
enum class Press { Play, Stop, NextPage, Character2, Character3, Display };

struct PressesCase {
  const char* name;
  std::vector<Press> presses;
  Log heard;
};

void PrintTo(const PressesCase& c, std::ostream* os) { *os << c.name; }

Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An ended task's recording is silenced.
const Log kSilenced = {"play nothing"};
const Log kFirstOfPage = Spoken({"一"}, 990);
const Log kFirstPageRead = Spoken({"一", "二", "三", "四", "五"}, 990);

class PressesTest : public ButtonsTest, public ::testing::WithParamInterface<PressesCase> {
 protected:
  void Do(Press press) {
    switch (press) {
      case Press::Play:
        return Click(mw::kPlayButton);
      case Press::Stop:
        return Click(mw::kStopButton);
      case Press::NextPage:
        return NextPage();
      case Press::Character2:
        return ClickCharacter(2);
      case Press::Character3:
        return ClickCharacter(3);
      case Press::Display:
        return ClickDisplay();
    }
  }
  // Speech with something to say pauses after its first character.
  int SpeakingTasks() const {
    return static_cast<int>(std::count_if(spoken_.begin(), spoken_.end(),
                                          [](const auto& s) { return !s.text.empty(); }));
  }
};

TEST_P(PressesTest, AreHeardInOrderWithoutWhatWasEnded) {
  MakeTwelve();
  Start();
  SpeakThroughEngine();
  world_.CloseGate();
  for (Press press : GetParam().presses) {
    Do(press);
    ASSERT_TRUE(world_.WaitForSleepers(SpeakingTasks()));
  }
  world_.OpenGate();
  ASSERT_TRUE(world_.WaitForEndedTasks(SpeakingTasks()));
  EXPECT_EQ(SpokenSinceLoad(), GetParam().heard);
}

using enum Press;
INSTANTIATE_TEST_SUITE_P(
    Lesson, PressesTest,
    ::testing::Values(
        PressesCase{"PlayOnce", {Play}, kFirstPageRead},
        PressesCase{
            "StopThenPlayAtOnce", {Play, Stop, Play}, kFirstOfPage + kSilenced + kFirstPageRead},
        PressesCase{"StopNextPagePlay",
                    {Play, Stop, NextPage, Play},
                    kFirstOfPage + kSilenced + Spoken({"六", "七", "八", "九", "十"}, 990)},
        PressesCase{"PlayFiveTimes",
                    {Play, Play, Play, Play, Play},
                    kFirstOfPage + kSilenced + kFirstOfPage + kSilenced + kFirstOfPage + kSilenced +
                        kFirstOfPage + kSilenced + kFirstPageRead},
        PressesCase{"CharacterClickEndsThePageReading",
                    {Play, Character3},
                    kFirstOfPage + kSilenced + Spoken({"三"}, 500)},
        PressesCase{"DisplayClickEndsThePageReading",
                    {Character2, Play, Display},
                    Spoken({"二"}, 500) + kFirstOfPage + kSilenced + Spoken({"二"}, 500)},
        PressesCase{"CharacterClicksStillOverlap",
                    {Character2, Character3},
                    Spoken({"二"}, 500) + Spoken({"三"}, 500)},
        PressesCase{"PlayLeavesACharacterClickAlone",
                    {Character2, Play},
                    Spoken({"二"}, 500) + kFirstPageRead}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonsTest, SavedPageIsShownAgainInALaterRunAndTheDataIsNeverWritten) {
  MakeTwelve();
  const std::string data = FileBytes("sz1.sys");
  struct stat before {};
  ASSERT_EQ(::stat("sz1.sys", &before), 0);

  Start();
  Click(mw::kOpenSavedButton);
  EXPECT_EQ(PageLabels(), kFirstPage) << "nothing saved yet";
  NextPage();
  Click(mw::kSaveButton);
  NextPage();
  EXPECT_EQ(PageLabels(), kThirdPage);
  Click(mw::kOpenSavedButton);
  EXPECT_EQ(PageLabels(), kSecondPage) << "same run";
  NextPage();
  EXPECT_EQ(PageLabels(), kThirdPage) << "paging goes on from the saved page";
  ui::RaiseEventForTest(mw::kWindow, mw::kExitLabel, ui::Event::LeftButtonDown);
  ui::ProcessEventsForTest();
  ASSERT_FALSE(ui::WindowExistsForTest(mw::kWindow));

  {  // The next day: a new run in the same folder.
    RecordStore store;
    Lesson lesson(store, screen_, Speech{});
    OpenMainWindow(lesson);
    lesson.PrepareWorkingCopy();
    lesson.FillPage();
    EXPECT_EQ(PageLabels(), kFirstPage) << "a new run starts on the first page";
    Click(mw::kOpenSavedButton);
    EXPECT_EQ(PageLabels(), kSecondPage) << "next run";
    ui::CloseAllWindowsForTest();
  }

  EXPECT_EQ(FileBytes("sz1.sys"), data);
  struct stat after {};
  ASSERT_EQ(::stat("sz1.sys", &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  for (const auto& entry : fs::directory_iterator("."))
    EXPECT_FALSE(entry.path().filename().string().find(".tmp-") != std::string::npos)
        << "left behind: " << entry.path();
}

TEST_F(ButtonsTest, SavingAgainReplacesTheSavedPage) {
  MakeTwelve();
  Start();
  NextPage();
  NextPage();
  Click(mw::kSaveButton);
  PreviousPage();
  NextPage();
  Click(mw::kSaveButton);
  PreviousPage();
  Click(mw::kOpenSavedButton);
  EXPECT_EQ(PageLabels(), kSecondPage);
}

// What lies where the saved page is kept, and none of it is a page to show.
struct BadSave {
  const char* name;
  std::function<void()> make;
  bool needsRoot = false;  // to make a file of another user's
};

void PrintTo(const BadSave& c, std::ostream* os) { *os << c.name; }

void Write(const std::string& bytes) { std::ofstream("saved-page.txt", std::ios::binary) << bytes; }

class BadSavedPageTest : public ButtonsTest, public ::testing::WithParamInterface<BadSave> {};

TEST_P(BadSavedPageTest, CountsAsNothingSaved) {
  if (GetParam().needsRoot && ::geteuid() != 0)
    GTEST_SKIP() << "making another user's file needs root";
  MakeTwelve();
  Start();
  NextPage();
  GetParam().make();
  Click(mw::kOpenSavedButton);  // a fatal error would throw here
  EXPECT_EQ(PageLabels(), kFirstPage);
  NextPage();
  EXPECT_EQ(PageLabels(), kSecondPage);
}

const std::string kHeader = "shizi saved page 1\n";
constexpr uid_t kAnotherUser = 65534;

INSTANTIATE_TEST_SUITE_P(
    Lesson, BadSavedPageTest,
    ::testing::Values(
        BadSave{"Missing", [] {}}, BadSave{"Empty", [] { Write(""); }},
        BadSave{"HeaderOnly", [] { Write(kHeader); }},
        BadSave{"NoFinalNewline", [] { Write(kHeader + "6"); }},
        BadSave{"ForeignNumberWithoutHeader", [] { Write("6\n"); }},
        BadSave{"OtherVersion", [] { Write("shizi saved page 2\n6\n"); }},
        BadSave{"Binary", [] { Write(std::string("\0\x89PNG\r\n\x1a\n\xff\xfe", 11)); }},
        BadSave{"Zero", [] { Write(kHeader + "0\n"); }},
        BadSave{"Negative", [] { Write(kHeader + "-6\n"); }},
        BadSave{"LeadingZero", [] { Write(kHeader + "06\n"); }},
        BadSave{"NotADigit", [] { Write(kHeader + "6a\n"); }},
        BadSave{"CarriageReturn", [] { Write(kHeader + "6\r\n"); }},
        BadSave{"TrailingLine", [] { Write(kHeader + "6\n7\n"); }},
        BadSave{"BeyondTheData", [] { Write(kHeader + "13\n"); }},
        BadSave{"FarBeyondTheData", [] { Write(kHeader + "9223372036854775807\n"); }},
        BadSave{"TooLargeForANumber", [] { Write(kHeader + "99999999999999999999\n"); }},
        BadSave{"Huge", [] { Write(kHeader + "6\n" + std::string(1 << 20, ' ')); }},
        BadSave{"Folder", [] { fs::create_directory("saved-page.txt"); }},
        BadSave{"Fifo", [] { ASSERT_EQ(::mkfifo("saved-page.txt", 0600), 0); }},
        BadSave{"DanglingLink", [] { fs::create_symlink("nowhere", "saved-page.txt"); }},
        // In a folder that several users share: a good page, but not this user's.
        BadSave{"AnotherUsersPage",
                [] {
                  Write(kHeader + "6\n");
                  ASSERT_EQ(::chown("saved-page.txt", kAnotherUser, kAnotherUser), 0);
                },
                true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shizi::testing
