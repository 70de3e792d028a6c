// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder of its own for one test, removed with everything in it at
// the end. On a memory file system where there is one: store writes sync,
// and syncing a disk would slow the tests down for nothing they check.
#include <filesystem>

namespace shizi::testing {

class TemporaryFolder {
 public:
  enum class Enter { No, Yes };
  // With Enter::Yes it is also the current folder until the end.
  explicit TemporaryFolder(Enter enter = Enter::No);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;  // empty unless entered
};

}  // namespace shizi::testing
