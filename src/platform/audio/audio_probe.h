// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Figures about the one audio output for the benchmarks and tests; the
// program itself never asks for them.
#include <chrono>
#include <cstdint>
#include <string>

namespace shizi::audio_probe {

struct DeviceFacts {
  bool open = false;  // false: no device at all, every sound is silent
  std::string driver;
  int rate = 0;
  int bufferFrames = 0;  // frames the device takes from the mixer at a time
};

// Starts the output if it has not started yet and waits until it has made
// its attempt to open a device.
DeviceFacts WaitForDevice();

struct EngineVoiceStart {
  std::uint64_t count = 0;  // engine recordings whose first frame reached the device
  std::chrono::steady_clock::time_point at;  // when the latest of them did
};

EngineVoiceStart LatestEngineVoiceStart();

// Waits, up to `deadline`, until the device has been closed after a quiet
// spell `count` times in all; returns whether it has.
bool WaitForDeviceClosings(std::uint64_t count, std::chrono::seconds deadline);

}  // namespace shizi::audio_probe
