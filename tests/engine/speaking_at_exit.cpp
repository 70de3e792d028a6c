// SPDX-License-Identifier: GPL-3.0-or-later
// Fifty requests in quick succession while the sound bank is still cold,
// through the real audio output (SDL's disk driver), and then the process
// ends the way the program does, by returning from main, while speaking
// tasks still pause and their recordings still play. Run under the
// sanitizers, any race or use after free at that moment fails the run.
//
// A program of its own, not a test case: the end of the process is the
// event under test. Exit status 0: all held.
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "app/output_player.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_probe.h"
#include "readaloud/bank/sound_bank.h"
#include "readaloud/engine/read_aloud_engine.h"
#include "tests/bank/bank_bytes.h"
#include "tests/support/wav_bytes.h"

namespace {

using namespace shizi;

constexpr int kRequests = 50;

// The pauses never end: every task that reaches one is still there when
// the process ends. Lives as long as the process, as the real sleeper does.
class EndlessPauses final : public Sleeper {
 public:
  void SleepMs(int) override {
    std::unique_lock<std::mutex> hold(lock_);
    ++paused_;
    changed_.notify_all();
    changed_.wait(hold, [] { return false; });
  }
  void WaitForPaused(int tasks) {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [&] { return paused_ >= tasks; });
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  int paused_ = 0;
};

// Characters "a" to "e", each with a recording long enough to be still
// playing when the process ends.
std::string WriteBank(const std::string& path) {
  using testing::BankBytes;
  std::vector<std::int16_t> samples(22050 * 2, 1000);
  const testing::Bytes wav = testing::Wav16(1, 22050, samples);
  const std::string_view data(reinterpret_cast<const char*>(wav.data()), wav.size());
  BankBytes b;
  b.Count(5).Text("a").NewClass().Entry("ra", "", "");
  for (const char* c : {"b", "c", "d", "e"})
    b.Text(c).ClassTag(1).Entry(std::string("r") + c, "", "");
  b.Count(5);
  for (const char* c : {"a", "b", "c", "d", "e"})
    b.Text(std::string("r") + c).ClassTag(1).Entry(std::string("r") + c, "", data);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return {};
  std::fwrite(b.bytes.data(), 1, b.bytes.size(), file);
  std::fclose(file);
  return path;
}

}  // namespace

int main() {
  char folderName[] = "/tmp/shizi-speaking-XXXXXX";
  if (!::mkdtemp(folderName)) return 2;
  const std::string folder = folderName;
  const std::string capture = folder + "/capture.raw";
  const std::string bank = WriteBank(folder + "/OroSound.dat");
  if (bank.empty()) return 2;
  // Before the output first starts: SDL reads these when it opens.
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);

  auto* pauses = new EndlessPauses;  // never freed: tasks use it to the end
  {
    ReadAloudEngine engine([bank] { return LoadSoundBank(bank); }, OutputRecordingPlayer(),
                           *pauses);
    const char* texts[] = {"a", "bc", "cde", "ed", "abcde"};
    for (int i = 0; i < kRequests; ++i) engine.StartTextPl(texts[i % 5], 50);
    // Every task has found the bank loaded once, played its first unit
    // and waits in the pause after it.
    pauses->WaitForPaused(kRequests);
  }
  const audio_probe::DeviceFacts facts = audio_probe::WaitForDevice();
  if (!facts.open || facts.driver != "disk") {
    std::fprintf(stderr, "no disk audio device (driver \"%s\")\n", facts.driver.c_str());
    return 1;
  }
  // Until the device has taken the first frame of a recording.
  while (audio_probe::LatestEngineVoiceStart().count == 0) std::this_thread::yield();

  // The device may go on writing into the file after its name is gone.
  ::unlink(capture.c_str());
  ::unlink(bank.c_str());
  ::rmdir(folder.c_str());
  std::printf("ok: %d tasks pausing, recordings playing, the process ends\n", kRequests);
  return 0;
}
