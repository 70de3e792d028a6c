// SPDX-License-Identifier: GPL-3.0-or-later
// What the pencil's drawing costs: the share of one core the process uses
// while the main window (offscreen) draws the character of the most strokes
// with the real clock and timers, beside the same window left idle for as
// long, its hand animated as in the program, and drawing a crafted character
// at every bound the stroke file's reader allows. The window's own event
// loop runs, so waiting costs what it costs in the program.
//
//   bench_strokes [stroke order file]
//
// Without an argument it reads StrokeOrder.dat beside this executable.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "flows/pointer_animation.h"
#include "flows/stroke_order.h"
#include "platform/text/text_codec.h"
#include "platform/toolkit/toolkit.h"
#include "screens/main_window_layout.h"
#include "screens/main_window_screen.h"
#include "strokes/stroke_file.h"
#include "strokes/stroke_file_format.h"

namespace {

using namespace shizi;
using std::chrono::milliseconds;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Share {
  double wallSeconds = 0, cpuSeconds = 0;
  double percent() const { return wallSeconds > 0 ? 100 * cpuSeconds / wallSeconds : 0; }
};

// Runs the main window until `done` says so at a tick of the hand's timer,
// measuring from the window's creation. `start` runs once it exists.
Share Measure(const StrokeLibrary& library, const std::string& gbkCharacter, bool draw,
              milliseconds idleFor) {
  std::int32_t frameCounter = 0;
  MainWindowScreen screen;
  MainWindowHand hand;
  StrokeOrderDrawing drawing(
      screen, [&library] { return library; }, SteadyNow);
  Share share;
  milliseconds startedAt{};
  double cpuAtStart = 0;
  MainWindowActions on;
  on.created = [&] {
    hand.Start();
    screen.ShowCharacter(gbkCharacter);
    startedAt = SteadyNow();
    cpuAtStart = CpuSeconds();
    if (draw) drawing.Start();
  };
  on.strokeTick = [&] { drawing.Tick(); };
  on.timerTick = [&] {
    AnimatePointers(frameCounter, hand);
    const bool over = draw ? !drawing.drawing() : SteadyNow() - startedAt >= idleFor;
    if (!over || share.wallSeconds > 0) return;
    share.wallSeconds = std::chrono::duration<double>(SteadyNow() - startedAt).count();
    share.cpuSeconds = CpuSeconds() - cpuAtStart;
    screen.Close();
  };
  on.pencil = [&] { drawing.Start(); };
  ui::LoadWindow(MainWindowLayout(on));
  return share;
}

// A character at every bound the reader allows, of the costliest shape to
// fill: strokes of cubic curves zigzagging across the whole box. What a
// crafted file can make the pencil cost.
StrokeLibrary CharacterAtTheBounds(const std::string& key) {
  namespace format = stroke_file;
  StrokeShape stroke;
  stroke.verbs.push_back(OutlineVerb::Move);
  stroke.points.push_back({0, 0});
  for (std::size_t i = 0; i + 2 < format::kMaxVerbs; ++i) {
    stroke.verbs.push_back(OutlineVerb::Cubic);
    const int side = i % 2 ? 0 : 1000;
    stroke.points.insert(stroke.points.end(), {{side, 0}, {side, 900}, {1000 - side, 900}});
  }
  stroke.verbs.push_back(OutlineVerb::Close);
  stroke.median = {{0, 0}, {1000, 900}};
  StrokeLibrary library;
  library.characters[key].assign(format::kMaxCharacterVerbs / format::kMaxVerbs, stroke);
  return library;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const StrokeLibrary library = LoadStrokeFile(argc > 1 ? argv[1] : StrokeFilePath());
  std::string most, fewest;
  std::size_t strokes = 0, fewestStrokes = 99;
  for (const auto& [key, shape] : library.characters) {
    if (shape.size() > strokes) most = key, strokes = shape.size();
    if (shape.size() < fewestStrokes) fewest = key, fewestStrokes = shape.size();
  }
  if (strokes == 0) {
    std::fprintf(stderr, "bench_strokes: no stroke data\n");
    return 1;
  }
  const std::string gbk = Utf8ToGbk(most).value_or("");
  ui::InitToolkit();
  Measure(library, Utf8ToGbk(fewest).value_or(""), true, {});  // warms fonts, pictures and caches
  const Share drawing = Measure(library, gbk, true, {});
  const Share idle =
      Measure(library, gbk, false, milliseconds(static_cast<long>(drawing.wallSeconds * 1000)));
  std::printf("%-34s %8s %8s %12s\n", "main window, offscreen", "wall s", "CPU s", "% of a core");
  std::printf("%-34s %8.2f %8.3f %12.2f\n",
              ("drawing " + most + " (" + std::to_string(strokes) + " strokes)").c_str(),
              drawing.wallSeconds, drawing.cpuSeconds, drawing.percent());
  const StrokeLibrary crafted = CharacterAtTheBounds(most);
  const Share atTheBounds = Measure(crafted, gbk, true, {});
  std::printf("%-34s %8.2f %8.3f %12.2f\n", "idle, hand animated", idle.wallSeconds,
              idle.cpuSeconds, idle.percent());
  std::printf("%-34s %8.2f %8.3f %12.2f\n",
              ("at the reader's bounds (" +
               std::to_string(crafted.characters.begin()->second.size()) + " strokes)")
                  .c_str(),
              atTheBounds.wallSeconds, atTheBounds.cpuSeconds, atTheBounds.percent());
  return 0;
}
