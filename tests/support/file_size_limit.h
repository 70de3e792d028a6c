// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes to files beyond a size fail with EFBIG while the object lives: a
// disk that cannot take the file, also for tests that run as root (who may
// write into read-only folders). The signal such a write raises is ignored
// meanwhile. It limits the whole process: one test at a time.
#include <sys/resource.h>

#include <csignal>

namespace shizi::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, previous_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = SIG_DFL;
};

}  // namespace shizi::testing
