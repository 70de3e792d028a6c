// SPDX-License-Identifier: GPL-3.0-or-later
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "platform/audio/audio_output.h"
#include "platform/audio/audio_probe_feed.h"

namespace shizi::audio_probe {
namespace {

// Never destroyed, like the output that feeds it, so an audio callback
// still running at program exit finds it intact.
struct Board {
  std::mutex lock;
  std::condition_variable deviceNews;  // tried to open, or closed
  bool tried = false;
  DeviceFacts facts;
  std::uint64_t closings = 0;
  std::atomic<std::int64_t> startedAtNs{0};
  std::atomic<std::uint64_t> startedCount{0};
};

Board& TheBoard() {
  static Board* board = new Board;
  return *board;
}

}  // namespace

void NoteDeviceFacts(DeviceFacts facts) {
  Board& board = TheBoard();
  {
    std::lock_guard<std::mutex> hold(board.lock);
    board.facts = std::move(facts);
    board.tried = true;
  }
  board.deviceNews.notify_all();
}

void NoteEngineVoiceStarted(std::uint64_t count, std::chrono::steady_clock::time_point at) {
  Board& board = TheBoard();
  board.startedAtNs.store(at.time_since_epoch().count(), std::memory_order_relaxed);
  board.startedCount.store(count, std::memory_order_release);
}

void NoteDeviceClosed() {
  Board& board = TheBoard();
  {
    std::lock_guard<std::mutex> hold(board.lock);
    ++board.closings;
  }
  board.deviceNews.notify_all();
}

bool WaitForDeviceClosings(std::uint64_t count, std::chrono::seconds deadline) {
  Board& board = TheBoard();
  std::unique_lock<std::mutex> hold(board.lock);
  return board.deviceNews.wait_for(hold, deadline, [&] { return board.closings >= count; });
}

DeviceFacts WaitForDevice() {
  AudioOutput::Instance();
  Board& board = TheBoard();
  std::unique_lock<std::mutex> hold(board.lock);
  board.deviceNews.wait(hold, [&] { return board.tried; });
  return board.facts;
}

EngineVoiceStart LatestEngineVoiceStart() {
  Board& board = TheBoard();
  EngineVoiceStart start;
  start.count = board.startedCount.load(std::memory_order_acquire);
  start.at = std::chrono::steady_clock::time_point(
      std::chrono::steady_clock::duration(board.startedAtNs.load(std::memory_order_relaxed)));
  return start;
}

}  // namespace shizi::audio_probe
