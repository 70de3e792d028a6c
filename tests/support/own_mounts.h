// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Part of a test run in a child process with mounts of its own: a small
// memory file system that fills up, a folder seen read-only. Nobody else
// sees them, and they end with the child. Root gets a mount namespace;
// anyone else first a user namespace in which they are root, where the
// system allows it. The child must not start threads before it forks: it
// is forked from the test, which has none.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace shizi::testing {

struct ChildReport {
  bool ran = false;  // false: the system refused the namespaces
  std::string text;  // what the body returned, or why it did not run
};

// Runs `body` in a child with a mount namespace of its own and returns what
// it returned. An exception in the body comes back as its text.
ChildReport RunWithOwnMounts(const std::function<std::string()>& body);

// In such a child: a memory file system of `bytes` over `folder`, which
// becomes the current folder.
bool MountSmallDisk(const std::filesystem::path& folder, std::size_t bytes);
// In such a child: `folder`, as it is, seen read-only; it becomes the
// current folder.
bool MakeReadOnly(const std::filesystem::path& folder);
// Writes zeros to `file` until the disk takes no more.
void FillDisk(const std::filesystem::path& file);

}  // namespace shizi::testing
