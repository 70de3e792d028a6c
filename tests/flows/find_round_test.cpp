// SPDX-License-Identifier: GPL-3.0-or-later
// The listen-and-find round against a fake view, with an injected clock
// and random source: the order of its targets, what a find and a miss do,
// the hint, the answer and its return, the repeat after a quiet spell, and
// every way out.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "flows/find_round.h"

namespace shizi::testing {
namespace {

using std::chrono::milliseconds;

class FakeFindRoundView final : public FindRoundView {
 public:
  void ShowEar(bool shown) override { ear = shown; }
  void MarkCharacter(int k, CharacterMark mark) override { marks[k] = mark; }
  void ShiftCharacter(int k, int dx) override {
    shifts[k] = dx;
    if (dx != 0) everShifted[k] = true;
  }
  void ShowApple(int i, Apple apple) override { apples[i] = apple; }
  void ShowFlyingBird(std::optional<int> x) override { bird = x; }
  void TickFrames(bool on) override { ticking = on; }

  bool ear = false;
  std::array<CharacterMark, kPageSize> marks{};
  std::array<int, kPageSize> shifts{};
  std::array<bool, kPageSize> everShifted{};
  std::array<Apple, kTreeApples> apples{};
  bool ticking = false;
  std::optional<int> bird;
};

// Plain ASCII stands for the GBK characters: the round never looks inside.
const std::array<std::string, kPageSize> kPage = {"a", "b", "c", "d", "e"};
const std::array<std::string, kPageSize> kReadings = {"yī", "èr", "sān", "sì", "wǔ"};

struct Spoken {
  std::string text;
  int speed;
  std::uint64_t task;
};

constexpr int kPromptSpeed = 100;

class FindRoundFlow : public ::testing::Test {
 protected:
  FindRoundFlow()
      : round_(view_, {.speak =
                           [this](std::string_view text, int speed) {
                             spoken_.push_back({std::string(text), speed, ++lastTask_});
                             return lastTask_;
                           },
                       .endSpeaking = [this](std::uint64_t task) { ended_.push_back(task); },
                       .select =
                           [this](int k) {
                             selected_.push_back(k);
                             return ++lastTask_;
                           },
                       .readingsOf =
                           [this](const std::array<std::string, kPageSize>&) { return readings_; },
                       .celebrate = [this] { ++celebrations_; },
                       .now = [this] { return now_; },
                       // Always the last one left: the plank's order.
                       .pick = [](std::size_t n) { return n - 1; }}) {}

  void Start(const std::array<std::string, kPageSize>& page = kPage) { round_.ToggleOnSign(page); }
  // Moves the clock on in frame-sized steps, ticking as the view would.
  void Pass(int ms) {
    for (int passed = 0; passed < ms; passed += 40) {
      now_ += milliseconds(std::min(40, ms - passed));
      round_.Tick();
    }
  }
  // The last speaking task started, the round's or the lesson's, has
  // stopped sounding.
  void Over() { round_.SpeakingEnded(lastTask_); }
  // The prompt is heard to its end: both sayings and the gap between.
  void HearPrompt() {
    Over();
    Pass(400);
    Over();
    Pass(40);
  }
  // How often the target has been said.
  int Sayings() const {
    int count = 0;
    for (const Spoken& s : spoken_) count += s.speed == kPromptSpeed;
    return count;
  }
  int AskedPlace() const {
    for (auto it = spoken_.rbegin(); it != spoken_.rend(); ++it)
      if (it->speed == kPromptSpeed)
        for (int k = 0; k < kPageSize; ++k)
          if (it->text == kPage[k]) return k;
    return -1;
  }
  // Finds the target the child is asked for and waits for the next prompt:
  // the flash, the reading of the details, and a breath after it.
  void FindAsked() {
    ASSERT_TRUE(round_.TakeCharacterClick(AskedPlace()));
    Pass(600);
    Over();
    Pass(1000);
  }

  FakeFindRoundView view_;
  FindRound round_;
  milliseconds now_{50'000};
  std::uint64_t lastTask_ = 0;
  std::vector<Spoken> spoken_;
  std::vector<std::uint64_t> ended_;
  std::vector<int> selected_;
  int celebrations_ = 0;
  std::array<std::string, kPageSize> readings_ = kReadings;
};

TEST(RoundTargetsOrder, RandomOrderWithoutTwoAlikeByEar) {
  const struct {
    const char* name;
    std::array<std::string, kPageSize> page;
    std::array<std::string, kPageSize> readings;
    std::vector<std::size_t> picks;  // what the random source answers, in turn
    std::vector<int> targets;
  } rows[] = {
      {"last left each time keeps the plank's order",
       kPage,
       kReadings,
       {4, 3, 2, 1},
       {0, 1, 2, 3, 4}},
      {"first left each time", kPage, kReadings, {0, 0, 0, 0}, {1, 2, 3, 4, 0}},
      {"empty places are no targets", {"a", "", "c", "", ""}, kReadings, {1}, {0, 2}},
      {"a shared toned reading keeps one",
       kPage,
       {"shì", "èr", "shì", "sì", "shì"},
       {4, 3, 2, 1},
       {0, 1, 3}},
      {"the one kept is the one first in the random order",
       kPage,
       {"shì", "èr", "shì", "sì", "wǔ"},
       {4, 3, 0, 0},
       {1, 2, 3, 4}},
      {"another tone is another reading",
       kPage,
       {"shī", "shí", "shǐ", "shì", "shi"},
       {4, 3, 2, 1},
       {0, 1, 2, 3, 4}},
      {"the same character twice keeps one",
       {"a", "b", "a", "d", "e"},
       {"", "", "", "", ""},
       {4, 3, 2, 1},
       {0, 1, 3, 4}},
      {"no page, no round", {"", "", "", "", ""}, kReadings, {}, {}},
  };
  for (const auto& row : rows) {
    std::size_t turn = 0;
    const auto pick = [&](std::size_t n) {
      const std::size_t picked = turn < row.picks.size() ? row.picks[turn] : 0;
      ++turn;
      EXPECT_LT(picked, n) << row.name;
      return picked;
    };
    EXPECT_EQ(RoundTargets(row.page, row.readings, pick), row.targets) << row.name;
  }
}

TEST_F(FindRoundFlow, APromptIsTheTargetTwiceWithTheEarInTheGrid) {
  Start();
  ASSERT_TRUE(round_.running());
  ASSERT_EQ(spoken_.size(), 1u);
  EXPECT_EQ(spoken_[0].text, "a");
  EXPECT_EQ(spoken_[0].speed, kPromptSpeed);
  EXPECT_TRUE(view_.ear);
  EXPECT_TRUE(view_.ticking);
  Pass(2000);
  round_.SpeakingEnded(lastTask_ + 7);
  Pass(1000);
  EXPECT_EQ(Sayings(), 1) << "the second saying waits for the first to end";
  Over();
  Pass(360);
  EXPECT_EQ(Sayings(), 1);
  Pass(40);
  ASSERT_EQ(Sayings(), 2) << "0.4 s after the first ends";
  EXPECT_EQ(spoken_.back().text, "a");
  EXPECT_EQ(ended_, std::vector<std::uint64_t>{1}) << "the first one ended, no other";
  Over();
  Pass(5000);
  EXPECT_EQ(Sayings(), 2) << "twice, not more";
  // A click on the ear says it again, and ends the saying still sounding.
  EXPECT_TRUE(round_.TakeGridClick());
  EXPECT_EQ(Sayings(), 3);
  EXPECT_EQ(spoken_.back().text, "a");
  EXPECT_EQ(ended_, (std::vector<std::uint64_t>{1, 2}));
}

// Without a sound device no end is ever reported: the round must go on.
TEST_F(FindRoundFlow, WithoutReportedEndsTheRoundStillGoesOn) {
  Start();
  Pass(4000);
  EXPECT_EQ(Sayings(), 2);
  ASSERT_TRUE(round_.TakeCharacterClick(0));
  Pass(600 + 5000);
  EXPECT_EQ(Sayings(), 3);
  EXPECT_EQ(spoken_.back().text, "b");
}

TEST_F(FindRoundFlow, AllApplesButOnePerTargetAreCoveredDuringARound) {
  const struct {
    const char* name;
    std::array<std::string, kPageSize> page;
    int targets;
  } rows[] = {
      {"a full plank", kPage, 5},
      {"two characters", {"a", "", "c", "", ""}, 2},
  };
  for (const auto& row : rows) {
    FakeFindRoundView view;
    FindRound round(view, {.speak = [](std::string_view, int) { return std::uint64_t{1}; },
                           .endSpeaking = [](std::uint64_t) {},
                           .select = [](int) { return std::uint64_t{2}; },
                           .readingsOf = [](const auto&) { return kReadings; },
                           .celebrate = [] {},
                           .now = [] { return milliseconds{0}; },
                           .pick = [](std::size_t) { return std::size_t{0}; }});
    round.ToggleOnSign(row.page);
    for (int i = 0; i < kTreeApples; ++i)
      EXPECT_EQ(view.apples[i], i < row.targets ? Apple::Pale : Apple::Covered) << row.name << i;
    round.Leave();
    for (int i = 0; i < kTreeApples; ++i) EXPECT_EQ(view.apples[i], Apple::Hidden) << row.name << i;
  }
}

TEST_F(FindRoundFlow, AFindFlashesThenSelectsReddensAnAppleAndMovesOnASecondAfterTheReading) {
  Start();
  EXPECT_TRUE(round_.TakeCharacterClick(0));
  EXPECT_EQ(view_.marks[0], CharacterMark::Found);
  EXPECT_EQ(ended_, std::vector<std::uint64_t>{1});  // the prompt stops at once
  Pass(560);
  EXPECT_TRUE(selected_.empty()) << "the flash lasts about 0.6 s";
  Pass(40);
  EXPECT_EQ(selected_, std::vector<int>{0});
  EXPECT_EQ(view_.marks[0], CharacterMark::None);
  EXPECT_FALSE(view_.ear);
  EXPECT_EQ(view_.apples[0], Apple::Red);
  EXPECT_EQ(view_.apples[1], Apple::Pale);
  // The details stay while they are read and a second after.
  EXPECT_TRUE(round_.TakeCharacterClick(1));
  Pass(2000);
  EXPECT_EQ(Sayings(), 1) << "the reading goes on";
  Over();
  Pass(960);
  EXPECT_EQ(Sayings(), 1);
  Pass(40);
  EXPECT_EQ(Sayings(), 2);
  EXPECT_EQ(spoken_.back().text, "b");
  EXPECT_TRUE(view_.ear);
}

TEST_F(FindRoundFlow, AMissReadsTheClickedCharacterShakesItAndAsksAgain) {
  Start();
  EXPECT_TRUE(round_.TakeCharacterClick(3));
  ASSERT_EQ(spoken_.size(), 2u);
  EXPECT_EQ(spoken_[1].text, "d");
  EXPECT_NE(spoken_[1].speed, kPromptSpeed);
  EXPECT_NE(view_.shifts[3], 0);
  Pass(320);
  EXPECT_EQ(view_.shifts[3], 0) << "the shake lasts 0.3 s";
  EXPECT_TRUE(view_.everShifted[3]);
  EXPECT_EQ(view_.marks[0], CharacterMark::None) << "no hint after one miss";
  Pass(1000);
  EXPECT_EQ(Sayings(), 1) << "not over the reading";
  Over();
  Pass(400);
  EXPECT_EQ(Sayings(), 2);
  EXPECT_EQ(spoken_.back().text, "a");
  EXPECT_TRUE(selected_.empty());
  EXPECT_EQ(view_.apples[0], Apple::Pale);
}

TEST_F(FindRoundFlow, HintAfterTwoMissesAnswerAfterThreeAndItComesBackOnce) {
  const std::array<std::string, kPageSize> page = {"a", "b", "", "", ""};
  const auto miss = [&] {
    round_.TakeCharacterClick(1);
    Over();
    Pass(400);
  };
  Start(page);
  miss();
  EXPECT_EQ(view_.marks[0], CharacterMark::None);
  round_.TakeCharacterClick(1);
  EXPECT_EQ(view_.marks[0], CharacterMark::Hint);
  Over();
  Pass(1000);
  EXPECT_EQ(view_.marks[0], CharacterMark::Hint) << "the hint stays";
  round_.TakeCharacterClick(1);
  Over();
  Pass(360);
  EXPECT_TRUE(selected_.empty());
  Pass(40);
  EXPECT_EQ(selected_, std::vector<int>{0}) << "shown and read as the answer";
  EXPECT_EQ(view_.marks[0], CharacterMark::None);
  EXPECT_EQ(view_.apples[0], Apple::Pale);
  Over();
  Pass(1000);
  EXPECT_EQ(spoken_.back().text, "b");
  FindAsked();
  EXPECT_EQ(spoken_.back().text, "a") << "the answered target comes back";
  for (int k = 0; k < 3; ++k) miss();
  Over();
  Pass(1000);
  EXPECT_FALSE(round_.running()) << "shown twice, it counts as done";
  EXPECT_EQ(celebrations_, 1);
  EXPECT_EQ(view_.apples[0], Apple::Hidden);
}

TEST_F(FindRoundFlow, EveryTargetFoundEndsWithACelebrationAndNothingLeftShowing) {
  Start();
  for (int k = 0; k < kPageSize; ++k) {
    EXPECT_EQ(celebrations_, 0);
    FindAsked();
  }
  EXPECT_EQ(selected_, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(celebrations_, 1);
  EXPECT_FALSE(round_.running());
  EXPECT_FALSE(view_.ear);
  // The bird flies across, left to right, and then the frames stop.
  ASSERT_TRUE(view_.bird.has_value());
  int flown = *view_.bird;
  EXPECT_LT(flown, 0);
  EXPECT_TRUE(view_.ticking);
  while (view_.bird) {
    EXPECT_GE(*view_.bird, flown);
    flown = *view_.bird;
    ASSERT_LT(now_, milliseconds(50'000 + 60'000)) << "the bird never arrived";
    Pass(40);
  }
  EXPECT_GT(flown, 700);
  EXPECT_FALSE(view_.ticking);
  for (Apple apple : view_.apples) EXPECT_EQ(apple, Apple::Hidden);
  // Afterwards the clicks are the lesson's again.
  EXPECT_FALSE(round_.TakeCharacterClick(0));
  EXPECT_FALSE(round_.TakeGridClick());
}

TEST_F(FindRoundFlow, AfterTenQuietSecondsThePromptIsSaidOnceMoreThenSilence) {
  Start();
  HearPrompt();
  Pass(9960);
  EXPECT_EQ(Sayings(), 2);
  Pass(40);
  EXPECT_EQ(Sayings(), 3);
  HearPrompt();
  Pass(60'000);
  EXPECT_EQ(Sayings(), 4) << "then the program waits";
  // A click opens the quiet spell again.
  round_.TakeCharacterClick(4);
  Over();
  Pass(400);
  HearPrompt();
  Pass(10'000);
  EXPECT_EQ(Sayings(), 7);
  HearPrompt();
  Pass(60'000);
  EXPECT_EQ(Sayings(), 8);
}

// The information window hides the plank: a child reading it must not miss
// a prompt or be asked again for not clicking.
TEST_F(FindRoundFlow, WhileTimeIsHeldNothingPlannedHappens) {
  Start();
  HearPrompt();
  Pass(5000);
  round_.HoldTime(true);
  Pass(60'000);
  EXPECT_EQ(Sayings(), 2);
  round_.HoldTime(false);
  Pass(4960);
  EXPECT_EQ(Sayings(), 2);
  Pass(40);
  EXPECT_EQ(Sayings(), 3) << "the quiet spell goes on where it stood";
  // A reading that ends while time is held still counts.
  round_.TakeCharacterClick(0);
  Pass(600);
  round_.HoldTime(true);
  Over();
  Pass(5000);
  round_.HoldTime(false);
  Pass(960);
  EXPECT_EQ(Sayings(), 3);
  Pass(40);
  EXPECT_EQ(Sayings(), 4);
  EXPECT_EQ(spoken_.back().text, "b");
}

TEST_F(FindRoundFlow, EveryWayOutEndsTheRoundAndItsSpeech) {
  const struct {
    const char* name;
    void (*leave)(FindRound&);
  } rows[] = {
      {"a second click on the sign", [](FindRound& r) { r.ToggleOnSign(kPage); }},
      {"a page sign, play, stop or the end of the program", [](FindRound& r) { r.Leave(); }},
  };
  for (const auto& row : rows) {
    for (int at : {0, 1, 2}) {  // with the prompt open, during a miss, during a find
      FakeFindRoundView view;
      std::vector<std::uint64_t> ended;
      std::uint64_t tasks = 0;
      milliseconds now{1000};
      FindRound round(view, {.speak = [&](std::string_view, int) { return ++tasks; },
                             .endSpeaking = [&](std::uint64_t t) { ended.push_back(t); },
                             .select = [&](int) { return ++tasks; },
                             .readingsOf = [](const auto&) { return kReadings; },
                             .celebrate = [] { FAIL() << "left, not finished"; },
                             .now = [&] { return now; },
                             .pick = [](std::size_t) { return std::size_t{0}; }});
      round.ToggleOnSign(kPage);
      if (at == 1) round.TakeCharacterClick(2);
      if (at == 2) round.TakeCharacterClick(1);
      row.leave(round);
      EXPECT_FALSE(round.running()) << row.name << at;
      ASSERT_FALSE(ended.empty()) << row.name << at;
      EXPECT_EQ(ended.back(), tasks) << row.name << at;
      EXPECT_FALSE(view.ear) << row.name << at;
      EXPECT_FALSE(view.ticking) << row.name << at;
      for (int k = 0; k < kPageSize; ++k) {
        EXPECT_EQ(view.marks[k], CharacterMark::None) << row.name << at;
        EXPECT_EQ(view.shifts[k], 0) << row.name << at;
      }
      for (Apple apple : view.apples) EXPECT_EQ(apple, Apple::Hidden) << row.name << at;
      round.SpeakingEnded(tasks);
      for (int tick = 0; tick < 400; ++tick) {
        now += milliseconds(40);
        round.Tick();
      }
      EXPECT_EQ(ended.back(), tasks) << row.name << at << ": nothing more is said";
      EXPECT_FALSE(round.TakeCharacterClick(1));
    }
  }
}

TEST_F(FindRoundFlow, OutsideARoundNothingIsTaken) {
  EXPECT_FALSE(round_.TakeCharacterClick(0));
  EXPECT_FALSE(round_.TakeGridClick());
  round_.Leave();
  round_.SpeakingEnded(1);
  Pass(20'000);
  EXPECT_TRUE(spoken_.empty());
  EXPECT_FALSE(view_.ticking);
}

TEST_F(FindRoundFlow, ARoundAlwaysEndsWhateverTheChildClicks) {
  Start();
  // Always the neighbour of the one asked for, never a find.
  for (int step = 0; step < 200 && round_.running(); ++step) {
    round_.TakeGridClick();
    round_.TakeCharacterClick((AskedPlace() + 1) % kPageSize);
    Over();
    Pass(1200);
  }
  EXPECT_FALSE(round_.running());
  EXPECT_EQ(celebrations_, 1);
}

}  // namespace
}  // namespace shizi::testing
