// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a file whole into memory, as every reader of a file of the
// program and its tools does. The open never waits: a FIFO or a device in
// the file's place would otherwise hold the thread that opens it for good
// (the interface thread, say). Only a regular file is read, and never more
// than the caller's bound, however the file grows while it is read. Any
// thread.
#include <cstddef>
#include <cstdint>
#include <string>

namespace shizi {

enum class FileReadError {
  None,
  Missing,         // no such file, or a path through something not a folder
  NoRight,         // the user may not read it
  NotRegularFile,  // a folder, FIFO, socket or device
  TooLarge,        // more than the caller's bound
  Unreadable,      // any other failure of the system
};

struct WholeFile {
  std::string bytes;  // the file's bytes; empty unless it was read
  FileReadError error = FileReadError::None;
  int systemError = 0;  // errno of the failed step, where there was one

  explicit operator bool() const { return error == FileReadError::None; }
  // What went wrong, in English, for the tools' messages.
  std::string Reason() const;
};

// A descriptor for reading a regular file, or why there is none. The
// caller closes it.
struct OpenedFile {
  int fd = -1;
  std::uint64_t size = 0;  // at opening
  FileReadError error = FileReadError::None;
  int systemError = 0;
};

// Opens `path` without waiting and keeps it only when it is a regular file.
// The descriptor then reads as any other (blocking) and is not inherited by
// programs the process starts.
OpenedFile OpenRegularFile(const std::string& path);

// The file at `path`, at most `maxBytes` of it.
WholeFile ReadWholeFile(const std::string& path, std::size_t maxBytes);

// The whole file behind an open descriptor, from its first byte whatever
// the descriptor's position, which is left as it was.
WholeFile ReadWholeFile(int fd, std::size_t maxBytes);

}  // namespace shizi
