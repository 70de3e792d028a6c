// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running program per working folder. Two programs in one folder would
// share the working copy, and the first to end would delete it under the
// other. The claim is a lock on the folder itself, so it writes nothing and
// the system drops it when the process ends in any way, a crash included.
//
// The holder also listens for requests to bring its window to the front on
// a socket in the abstract namespace, named after the user and the folder
// (nothing on disk either).
#include <optional>

namespace shizi {

class FolderInstance {
 public:
  // Claims the current folder; nothing when another program holds it.
  // Where the file system cannot lock folders, the program runs unclaimed.
  static std::optional<FolderInstance> Claim();

  FolderInstance(FolderInstance&& other) noexcept;
  FolderInstance& operator=(FolderInstance&&) = delete;
  ~FolderInstance();

  // A listening socket; each connection to it is a request to come to the
  // front. -1 when another listener has the name.
  int raiseRequests() const { return listener_; }

 private:
  FolderInstance(int folder, int listener) : folder_(folder), listener_(listener) {}
  int folder_;
  int listener_;
};

// Asks the program that holds the current folder to come to the front.
// Returns at once whether or not anybody listens.
void AskRunningInstanceToRaise();

}  // namespace shizi
