// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads what SDL's disk driver has written so far: raw 16-bit stereo frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace shizi::testing {

class CaptureFile {
 public:
  explicit CaptureFile(std::string path) : path_(std::move(path)) {}

  // Waits, up to `deadline`, for a frame within `tolerance` of (left,
  // right), written after the last one found.
  bool WaitForFrame(int left, int right, int tolerance = 0,
                    std::chrono::seconds deadline = std::chrono::seconds(30)) {
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    do {
      std::ifstream in(path_, std::ios::binary | std::ios::ate);
      // The driver starts the file afresh each time the device opens.
      if (in && static_cast<std::size_t>(in.tellg()) < read_) read_ = 0;
      in.seekg(static_cast<std::streamoff>(read_));
      std::int16_t frame[2];
      while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
        read_ += sizeof frame;
        if (std::abs(frame[0] - left) <= tolerance && std::abs(frame[1] - right) <= tolerance) {
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < giveUp);
    return false;
  }

 private:
  std::string path_;
  std::size_t read_ = 0;
};

// Points SDL's disk driver at a capture file of this process's own, which
// is gone when the test ends, whatever its outcome (the device may go on
// writing into the unlinked file). Made before the output first starts:
// SDL reads the setting when it opens the device.
class DiskCapture {
 public:
  DiskCapture()
      : path_(::testing::TempDir() + "shizi-audio-capture-" + std::to_string(getpid()) + ".raw") {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
  }
  ~DiskCapture() { std::remove(path_.c_str()); }
  DiskCapture(const DiskCapture&) = delete;
  DiskCapture& operator=(const DiskCapture&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace shizi::testing
