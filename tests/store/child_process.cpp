// SPDX-License-Identifier: GPL-3.0-or-later
#include "child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shizi::testing {

void ChildProcess::Side::Ready() const {
  const char byte = 'r';
  (void)!::write(readyWrite, &byte, 1);
}

void ChildProcess::Side::WaitForFinish() const {
  char byte = 0;
  (void)!::read(goRead, &byte, 1);  // also returns when the parent has ended
}

ChildProcess::ChildProcess(const Body& body) {
  int ready[2], go[2];
  if (::pipe(ready) != 0 || ::pipe(go) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(ready[0]);
    ::close(go[1]);
    const bool ok = body(Side{ready[1], go[0]});
    ::_exit(ok ? 0 : 1);  // no atexit handlers of the test runner in the child
  }
  ::close(ready[1]);
  ::close(go[0]);
  readyRead_ = ready[0];
  goWrite_ = go[1];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Kill();
  if (readyRead_ >= 0) ::close(readyRead_);
  if (goWrite_ >= 0) ::close(goWrite_);
}

bool ChildProcess::WaitReady() {
  char byte = 0;
  return pid_ > 0 && ::read(readyRead_, &byte, 1) == 1;
}

int ChildProcess::Finish() {
  if (pid_ <= 0) return -1;
  char byte = 'g';
  (void)!::write(goWrite_, &byte, 1);
  int status = 0;
  const pid_t waited = ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace shizi::testing
