// SPDX-License-Identifier: GPL-3.0-or-later
// What the lesson flow does on the interface thread, with character data of
// 400 records (the curriculum), 3,500 and 100,000: the start-up work after
// the splash (PrepareWorkingCopy, then the first page) and one click on a
// character (its full scan of the working copy). CPU time of this process,
// medians of repeated runs.
// The first click after start is timed apart from the later ones.
//
//   bench_lesson [records...]
//
// Runs with the offscreen window system; the data files go to a temporary
// folder on the same disk as the system's temporary files.
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lesson/lesson.h"
#include "platform/password/data_password.h"
#include "platform/store/record_store.h"
#include "platform/store/store_contents.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/toolkit_testing.h"
#include "screens/main_window_layout.h"
#include "screens/main_window_screen.h"

#include "bench_figures.h"
#include "synthetic_characters.h"

namespace {

using shizi::bench::CpuMs;
using shizi::bench::Median;
using shizi::bench::SyntheticCharacterData;

using namespace shizi;
namespace fs = std::filesystem;

double TimeCpu(const std::function<void()>& work) {
  const double start = CpuMs();
  work();
  return CpuMs() - start;
}

void RunFor(int records, Lesson& lesson, RecordStore& store) {
  store.CloseStore("sz1");
  if (!CreateStoreFile("sz1.sys", std::string(DataPassword().text()),
                       SyntheticCharacterData(records, '1'))) {
    std::fprintf(stderr, "cannot make sz1.sys\n");
    std::exit(1);
  }
  const int runs = std::max(5, 60 * 400 / records);
  std::vector<double> prepare, firstPage, firstClick, click;
  for (int run = 0; run < runs; ++run) {
    store.CloseStore("sz1");
    prepare.push_back(TimeCpu([&] { lesson.PrepareWorkingCopy(); }));
    firstPage.push_back(TimeCpu([&] { lesson.FillPage(); }));
    firstClick.push_back(TimeCpu([&] { lesson.SelectCharacterLabel(1); }));
    for (int k = 2; k <= 5; ++k) click.push_back(TimeCpu([&] { lesson.SelectCharacterLabel(k); }));
  }
  std::printf("%8d  %16.2f  %14.2f  %14.2f  %14.2f  (%.1f MiB file, %d runs)\n", records,
              Median(prepare), Median(firstPage), Median(firstClick), Median(click),
              static_cast<double>(fs::file_size("sz1.sys")) / (1024 * 1024), runs);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {400, 3500, 100000};

  std::string pattern = (fs::temp_directory_path() / "shizi-bench-lesson-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const fs::path folder = pattern;
  fs::current_path(folder);

  ui::InitToolkit();
  RecordStore store;
  MainWindowScreen screen;
  Lesson lesson(store, screen, Speech{});
  MainWindowActions on;
  ui::OpenWindowForTest(MainWindowLayout(on));

  std::printf("Lesson flow on the interface thread, CPU ms, medians\n");
  std::printf("%8s  %16s  %14s  %14s  %14s\n", "records", "working copy", "first page",
              "first click", "later clicks");
  for (int records : sizes) {
    if (records < 1) return 1;
    RunFor(records, lesson, store);
  }
  std::printf(
      "\nTargets: 3,500 records like 400; 100,000 add under 1 s to the start\n"
      "and under 100 ms to a click.\n");
  ui::CloseAllWindowsForTest();
  fs::current_path(folder.parent_path());
  fs::remove_all(folder);
  return 0;
}
