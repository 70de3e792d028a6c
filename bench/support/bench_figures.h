// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clocks and the median every benchmark reports with.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace shizi::bench {

// Wall time in milliseconds, for differences.
inline double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// CPU time of this process in milliseconds: what a step costs whatever
// else the machine is running at the time.
inline double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

}  // namespace shizi::bench
