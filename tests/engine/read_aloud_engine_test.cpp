// SPDX-License-Identifier: GPL-3.0-or-later
#include "readaloud/engine/read_aloud_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "readaloud/engine/character_unit.h"
#include "speech_world.h"

namespace shizi {
namespace {

using testing::Log;
using testing::SpeechWorld;

const SpeechWorld::Recordings kBank = {
    {"a", "A-sound"},
    {"z", "Z-sound"},
    {"7", "seven"},
    {"\xB0\xA1", "ah"},  // a GBK character
    {"\xB0", "lone lead byte"},
    {"\x81\x41", "lead byte with 0x41"},
    {"e", ""},            // an empty data block
    {"n", std::nullopt},  // an entry without data
};

// Runs one text on the calling thread, as a speaking task would.
Log Speak(SpeechWorld& world, const std::string& text, int speed) {
  ReadAloudEngine engine(world.Loader(), world, world);
  engine.PlayTextSound(text, speed);
  return world.TakeLog();
}

TEST(ReadAloudEngine, UnitsAndPauses) {
  struct Row {
    const char* name;
    std::string text;
    int speed;
    Log expected;
  };
  const std::vector<Row> rows = {
      {"speed 50: 500 ms after a played unit", "a", 50, {"find a", "play [A-sound]", "sleep 500"}},
      {"speed 1: 990 ms", "a", 1, {"find a", "play [A-sound]", "sleep 990"}},
      {"speed 0 counts as 1", "a", 0, {"find a", "play [A-sound]", "sleep 990"}},
      {"speed -5 counts as 1", "a", -5, {"find a", "play [A-sound]", "sleep 990"}},
      {"speed 100: no pause", "a", 100, {"find a", "play [A-sound]", "sleep 0"}},
      {"speed 250 counts as 100", "a", 250, {"find a", "play [A-sound]", "sleep 0"}},
      {"nothing to play: 400 ms at speed 50", "?", 50, {"find ?", "sleep 400"}},
      {"nothing to play: 400 ms at speed 1", "?", 1, {"find ?", "sleep 400"}},
      {"nothing to play: 400 ms at speed 100", "?", 100, {"find ?", "sleep 400"}},
      {"entry without data: nothing to play", "n", 50, {"find n", "sleep 400"}},
      {"capital letter looked up small", "A", 50, {"find a", "play [A-sound]", "sleep 500"}},
      {"small letter and space unchanged",
       "z ",
       50,
       {"find z", "play [Z-sound]", "sleep 500", "find  ", "sleep 400"}},
      {"digit and punctuation unchanged",
       "7?",
       50,
       {"find 7", "play [seven]", "sleep 500", "find ?", "sleep 400"}},
      {"only A to Z are folded", "@[", 50, {"find @", "sleep 400", "find [", "sleep 400"}},
      {"double-byte character is one unit",
       "\xB0\xA1"
       "a",
       50,
       {"find \xB0\xA1", "play [ah]", "sleep 500", "find a", "play [A-sound]", "sleep 500"}},
      {"lone lead byte at the end is a unit alone",
       "a\xB0",
       50,
       {"find a", "play [A-sound]", "sleep 500", "find \xB0", "play [lone lead byte]",
        "sleep 500"}},
      {"lead byte takes the next byte, unchanged, even below 0x80",
       "\x81\x41",
       50,
       {"find \x81\x41", "play [lead byte with 0x41]", "sleep 500"}},
      {"empty data block: played, with the played pause",
       "e",
       50,
       {"find e", "play []", "sleep 500"}},
      {"empty text: nothing, not even a pause", "", 50, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SpeechWorld world(kBank);
    EXPECT_EQ(Speak(world, row.text, row.speed), row.expected);
    EXPECT_EQ(world.Loads(), 1);
  }
}

TEST(ReadAloudEngine, CutsUnitsFromTheFront) {
  std::string_view rest = "\xB0\xA1Q\x81";
  EXPECT_EQ(CutCharacterUnit(rest), "\xB0\xA1");
  EXPECT_EQ(CutCharacterUnit(rest), "q");
  EXPECT_EQ(CutCharacterUnit(rest), "\x81");
  EXPECT_TRUE(rest.empty());
}

TEST(ReadAloudEngine, WithoutABankEveryUnitIsSilentFor400Ms) {
  SpeechWorld world;  // the bank file was missing: nothing in it
  EXPECT_EQ(Speak(world, "ab", 50), (Log{"find a", "sleep 400", "find b", "sleep 400"}));
}

TEST(ReadAloudEngine, LoaderGivingNothingCountsAsAnEmptyBank) {
  SpeechWorld world;
  ReadAloudEngine engine([] { return std::unique_ptr<const RecordingLookup>(); }, world, world);
  engine.PlayTextSound("a", 50);
  EXPECT_EQ(world.TakeLog(), (Log{"sleep 400"}));
}

// Speaking tasks on threads of their own.

TEST(ReadAloudEngineTasks, EmptyTextReadsTheBankAndEndsAtOnce) {
  SpeechWorld world(kBank);
  {
    ReadAloudEngine engine(world.Loader(), world, world);
    engine.StartTextPl("", 50);
  }
  ASSERT_TRUE(world.WaitForRelease());
  EXPECT_EQ(world.Loads(), 1);
  EXPECT_EQ(world.TakeLog(), (Log{"bank released"}));
}

TEST(ReadAloudEngineTasks, TwoRequestsBeforeTheBankIsReadReadItOnce) {
  SpeechWorld world(kBank);
  {
    // The first load holds on until a second load starts (a fault) or long
    // enough for the second task to have reached the bank and to wait.
    ReadAloudEngine engine(
        world.Loader([&] { world.WaitForLoads(2, std::chrono::milliseconds(300)); }), world, world);
    engine.StartTextPl("a", 50);
    engine.StartTextPl("7", 50);
  }
  ASSERT_TRUE(world.WaitForRelease());
  EXPECT_EQ(world.Loads(), 1);
  const Log log = world.TakeLog();
  // Both tasks spoke with the loaded bank, in whatever order they ran.
  EXPECT_EQ(std::count(log.begin(), log.end(), "play [A-sound]"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "play [seven]"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "sleep 500"), 2);
}

TEST(ReadAloudEngineTasks, TaskCopiesTextAndSpeedBeforeStartReturns) {
  SpeechWorld world(kBank);
  {
    ReadAloudEngine engine(world.Loader(), world, world);
    std::string text = "a";
    engine.StartTextPl(text, 50);
    text = "z";
  }
  ASSERT_TRUE(world.WaitForRelease());
  EXPECT_EQ(world.TakeLog(),
            (Log{"find a", "play [A-sound]", "sleep 500", "play nothing", "bank released"}));
}

TEST(ReadAloudEngineTasks, StopEndsTasksBeforeTheirNextUnitAndSilencesTheirRecording) {
  SpeechWorld world(kBank);
  world.CloseGate();
  {
    ReadAloudEngine engine(world.Loader(), world, world);
    engine.StartTextPl("a7", 50);
    ASSERT_TRUE(world.WaitForSleepers(1));
    engine.StopPlayS();
    world.LetOneSleeperGo();  // the task wakes, finds its mark, ends: no "find 7"
    ASSERT_TRUE(world.WaitForEndedTasks(1));
    engine.StopPlayS();  // nothing sounds any more: nothing to silence
    engine.StartTextPl("z", 50);
    world.OpenGate();
  }
  ASSERT_TRUE(world.WaitForRelease());
  EXPECT_EQ(world.TakeLog(), (Log{"find a", "play [A-sound]", "sleep 500", "play nothing", "find z",
                                  "play [Z-sound]", "sleep 500", "play nothing", "bank released"}));
}

// A child presses stop and then play at once: the new task must not bring
// the stopped one back, whether it was pausing or had not spoken yet.
TEST(ReadAloudEngineTasks, StopEndsEveryEarlierTaskWhateverIsStartedAfterIt) {
  SpeechWorld world(kBank);
  world.CloseGate();
  {
    ReadAloudEngine engine(world.Loader(), world, world);
    engine.StartTextPl("a7", 50);
    ASSERT_TRUE(world.WaitForSleepers(1));
    engine.StopPlayS();
    engine.StartTextPl("z", 50);
    ASSERT_TRUE(world.WaitForSleepers(2));
    world.OpenGate();
  }
  ASSERT_TRUE(world.WaitForRelease());
  EXPECT_EQ(world.TakeLog(), (Log{"find a", "play [A-sound]", "sleep 500", "play nothing", "find z",
                                  "play [Z-sound]", "sleep 500", "play nothing", "bank released"}));
}

TEST(ReadAloudEngineTasks, StopEndsATaskThatHasNotSpokenYet) {
  SpeechWorld world(kBank);
  std::promise<void> bankMayLoad;
  {
    // The first task waits in the bank's load until the stop and the next
    // start have been made.
    ReadAloudEngine engine(
        world.Loader([loading = bankMayLoad.get_future().share()] { loading.wait(); }), world,
        world);
    engine.StartTextPl("a7", 50);
    ASSERT_TRUE(world.WaitForLoads(1, std::chrono::seconds(30)));
    engine.StopPlayS();
    engine.StartTextPl("z", 50);
    bankMayLoad.set_value();
  }
  ASSERT_TRUE(world.WaitForRelease());
  EXPECT_EQ(world.TakeLog(),
            (Log{"find z", "play [Z-sound]", "sleep 500", "play nothing", "bank released"}));
}

TEST(ReadAloudEngineTasks, EndTaskEndsThatTaskAloneAndSilencesOnlyItsOwnRecording) {
  struct Row {
    const char* name;
    bool endTheLaterTask;
    Log expected;
  };
  const Log firstUnits = {"find a", "play [A-sound]", "sleep 500",
                          "find z", "play [Z-sound]", "sleep 500"};
  const std::vector<Row> rows = {
      {"the earlier task, whose recording was cut off already",
       false,
       {"find ?", "sleep 400", "play nothing", "bank released"}},
      {"the later task, whose recording sounds",
       true,
       {"play nothing", "find 7", "play [seven]", "sleep 500", "play nothing", "bank released"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SpeechWorld world(kBank);
    world.CloseGate();
    {
      ReadAloudEngine engine(world.Loader(), world, world);
      const SpeakingTask earlier = engine.StartTextPl("a7", 50);
      ASSERT_TRUE(world.WaitForSleepers(1));
      const SpeakingTask later = engine.StartTextPl("z?", 50);
      ASSERT_TRUE(world.WaitForSleepers(2));
      EXPECT_EQ(world.TakeLog(), firstUnits);
      engine.EndTask(row.endTheLaterTask ? later : earlier);
      world.OpenGate();
    }
    ASSERT_TRUE(world.WaitForRelease());
    EXPECT_EQ(world.TakeLog(), row.expected);
  }
}

TEST(ReadAloudEngineTasks, EndingAFinishedTaskTouchesNoLaterOne) {
  SpeechWorld world(kBank);
  {
    ReadAloudEngine engine(world.Loader(), world, world);
    const SpeakingTask finished = engine.StartTextPl("a", 50);
    ASSERT_TRUE(world.WaitForEndedTasks(1));
    world.CloseGate();
    const SpeakingTask running = engine.StartTextPl("z7", 50);
    EXPECT_NE(running, finished);
    ASSERT_TRUE(world.WaitForSleepers(1));
    engine.EndTask(finished);
    world.OpenGate();
  }
  ASSERT_TRUE(world.WaitForRelease());
  EXPECT_EQ(world.TakeLog(),
            (Log{"find a", "play [A-sound]", "sleep 500", "find z", "play [Z-sound]", "sleep 500",
                 "find 7", "play [seven]", "sleep 500", "play nothing", "bank released"}));
}

TEST(ReadAloudEngineTasks, EngineDestroyedWhileTasksSpeak) {
  SpeechWorld world(kBank);
  world.CloseGate();
  {
    ReadAloudEngine engine(world.Loader(), world, world);
    engine.StartTextPl("az", 50);
    engine.StartTextPl("7\xB0\xA1", 50);
    ASSERT_TRUE(world.WaitForSleepers(2));
  }
  // The tasks still hold the state: it must not be gone yet.
  EXPECT_FALSE(world.Released());
  world.OpenGate();
  ASSERT_TRUE(world.WaitForRelease());

  const Log log = world.TakeLog();
  for (const char* played : {"play [A-sound]", "play [Z-sound]", "play [seven]", "play [ah]"}) {
    EXPECT_EQ(std::count(log.begin(), log.end(), played), 1) << played;
  }
  // The output stops the last recording before the bank it plays from goes.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "play nothing");
  EXPECT_EQ(log.back(), "bank released");
}

// The round of a listening game waits for what it said to end before it
// goes on; a report that never comes stalls it, one that comes early or
// twice makes it talk over itself.
TEST(ReadAloudEngineTasks, TellsWhenATaskIsOverOnceItsLastRecordingStopsSounding) {
  struct Row {
    const char* name;
    std::string text;
    // Done while the task pauses after its first unit (and, for "z", has
    // said all): after it the task is over.
    std::function<void(ReadAloudEngine&, SpeechWorld&, SpeakingTask)> action;
  };
  const std::vector<Row> rows = {
      {"its recording plays to its end, before the pause after it", "a",
       [](ReadAloudEngine&, SpeechWorld& world, SpeakingTask) { world.FinishRecording(); }},
      {"a stop silences it halfway through the text", "a7",
       [](ReadAloudEngine& engine, SpeechWorld&, SpeakingTask) { engine.StopPlayS(); }},
      {"it is ended alone", "a7",
       [](ReadAloudEngine& engine, SpeechWorld&, SpeakingTask task) { engine.EndTask(task); }},
      {"a new task's recording cuts off its last one", "a",
       [](ReadAloudEngine& engine, SpeechWorld& world, SpeakingTask) {
         engine.StartTextPl("z", 50);
         ASSERT_TRUE(world.WaitForSleepers(2));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SpeechWorld world(kBank);
    world.CloseGate();
    {
      ReadAloudEngine engine(world.Loader(), world, world, world.NoteEndedTasks());
      const SpeakingTask task = engine.StartTextPl(row.text, 50);
      const std::string over = "task " + std::to_string(task) + " over";
      ASSERT_TRUE(world.WaitForSleepers(1));
      Log log = world.TakeLog();
      EXPECT_EQ(std::count(log.begin(), log.end(), over), 0) << "told while it sounds";
      row.action(engine, world, task);
      ASSERT_TRUE(world.WaitForEntry(over));
      world.OpenGate();
      ASSERT_TRUE(world.WaitForEndedTasks(1));
      engine.StopPlayS();
    }
    ASSERT_TRUE(world.WaitForRelease());
    const Log log = world.TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "task 1 over"), 1);
  }
}

TEST(ReadAloudEngineTasks, TellsAtOnceOfATaskWithNothingToPlay) {
  SpeechWorld world(kBank);
  world.CloseGate();
  {
    ReadAloudEngine engine(world.Loader(), world, world, world.NoteEndedTasks());
    engine.StartTextPl("", 50);
    const SpeakingTask silent = engine.StartTextPl("?", 50);
    ASSERT_TRUE(world.WaitForEntry("task 1 over"));
    ASSERT_TRUE(world.WaitForEntry("task " + std::to_string(silent) + " over"));
    world.OpenGate();
  }
  ASSERT_TRUE(world.WaitForRelease());
}

}  // namespace
}  // namespace shizi
