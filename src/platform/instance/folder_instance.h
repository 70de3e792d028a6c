// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running program per working folder and user. Two programs in one
// folder would share the working copy, and the first to end would delete
// it under the other.
//
// The claim is a lock on a file in the user's runtime folder, named after
// the working folder's device and inode, so that two paths to one folder
// meet. It lives where no other user can reach: a lock on the working
// folder itself could be taken by anybody who can read that folder, and
// would keep the user's program from starting. The system drops the lock
// when the process ends in any way, a crash included. The lock files stay
// (removing one while another start opens it would let two programs in);
// the runtime folder is emptied when the user's session ends, or, in /tmp,
// at the next boot.
//
// Beside it the holder listens on a socket of the same name for requests
// to bring its window to the front, and answers each one with a byte, so
// that the asker knows its request reached a live program.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace shizi {

class FolderInstance {
 public:
  // Claims the current folder for this user; nothing when another program
  // of the user's holds it. Where no claim can be made (the folder cannot
  // be looked at, the lock file cannot be made or locked), the program
  // runs unclaimed, as it would without a runtime folder at all.
  static std::optional<FolderInstance> Claim(const std::filesystem::path& runtimeFolder);
  static FolderInstance Unclaimed() { return FolderInstance(-1, -1, {}); }

  FolderInstance(FolderInstance&& other) noexcept;
  FolderInstance& operator=(FolderInstance&&) = delete;
  ~FolderInstance();

  // A listening socket that becomes readable when a request to come to the
  // front waits. -1 when there is none (unclaimed, or the socket's name is
  // longer than a socket address holds).
  int raiseRequests() const { return listener_; }

  // Takes every waiting request and answers those from the same user;
  // true when there was one. Never waits.
  bool AnswerRaiseRequests() const;

 private:
  FolderInstance(int lock, int listener, std::string socketPath)
      : lock_(lock), listener_(listener), socketPath_(std::move(socketPath)) {}
  int lock_;
  int listener_;
  std::string socketPath_;
};

enum class RaiseAnswer {
  Raised,    // the program that holds the folder has its windows in front
  NoAnswer,  // nobody listening, the user's program frozen, or not the user's
};

// Asks the program that holds the current folder to come to the front and
// waits at most `patience` for it to say that it does.
RaiseAnswer AskRunningInstanceToRaise(const std::filesystem::path& runtimeFolder,
                                      std::chrono::milliseconds patience);

}  // namespace shizi
