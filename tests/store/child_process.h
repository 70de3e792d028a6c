// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Another process for tests of what stores do between processes: a forked
// child runs a function and can tell the parent it is ready; the parent
// lets it finish, or kills it.
#include <sys/types.h>

#include <functional>

namespace shizi::testing {

class ChildProcess {
 public:
  // What the child's body can tell and ask of the parent.
  struct Side {
    int readyWrite;
    int goRead;
    // Tells the parent the child holds what the test needs.
    void Ready() const;
    // Blocks until the parent calls Finish().
    void WaitForFinish() const;
  };
  // `body` runs in the child, which ends with status 0 unless it returns
  // false.
  using Body = std::function<bool(const Side& side)>;
  explicit ChildProcess(const Body& body);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits until the child called ready(); false if it ended before.
  bool WaitReady();
  // Lets the child end and returns its exit status (-1: killed or lost).
  int Finish();
  // SIGKILL, and waits for it.
  void Kill();

 private:
  pid_t pid_ = -1;
  int readyRead_ = -1;
  int goWrite_ = -1;
};

}  // namespace shizi::testing
