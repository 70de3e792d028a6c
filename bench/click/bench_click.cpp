// SPDX-License-Identifier: GPL-3.0-or-later
// How long a click on a character waits for its sound: from StartTextPl to
// the moment the first frame of the recording is handed to the audio
// device, with the bank already read (warm) and on the request that has to
// read it first (cold), beside the device's own buffer time.
//
//   bench_click [bank file]
//
// Without an argument it reads OroSound.dat beside this executable when
// there is one, and otherwise speaks from a synthetic bank made in memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/output_player.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_probe.h"
#include "readaloud/bank/sound_bank.h"
#include "readaloud/engine/read_aloud_engine.h"

#include "bench_figures.h"

namespace {

using shizi::bench::Median;

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int kColdTrials = 7;
constexpr int kWarmTrials = 40;
constexpr int kRestedTrials = 15;

// 400 characters of 0.3 s each, 16-bit mono at the device rate, like the
// recordings of a real bank.
class SyntheticBank final : public shizi::RecordingLookup {
 public:
  SyntheticBank() {
    for (int i = 0; i < 400; ++i) {
      std::string key{static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)};
      recordings_[key] = Wav(6615, static_cast<std::int16_t>(1000 + i));
    }
  }
  std::optional<shizi::ByteBlock> RecordingFor(std::string_view key) const override {
    const auto found = recordings_.find(key);
    if (found == recordings_.end()) return std::nullopt;
    return shizi::ByteBlock{found->second.data(), found->second.size()};
  }
  static std::string FirstKey() { return "\xB0\xA1"; }

 private:
  static std::vector<std::uint8_t> Wav(std::uint32_t frames, std::int16_t level) {
    std::vector<std::uint8_t> w;
    w.reserve(44 + 2 * frames);
    auto put = [&w](std::uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const std::uint32_t dataSize = frames * 2;
    w.insert(w.end(), {'R', 'I', 'F', 'F'});
    put(36 + dataSize, 4);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(22050, 4);
    put(44100, 4);  // bytes per second
    put(2, 2);      // bytes per frame
    put(16, 2);     // bits per sample
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    put(dataSize, 4);
    for (std::uint32_t i = 0; i < frames; ++i) put(static_cast<std::uint16_t>(level), 2);
    return w;
  }
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> recordings_;
};

using BankLoad = std::function<std::unique_ptr<const shizi::RecordingLookup>()>;

struct BankSource {
  std::string description;
  std::string key;  // a unit that has a recording
  BankLoad load;
  BankLoad loadAsBefore;  // the whole bank copied into memory
};

BankSource ChooseBank(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : shizi::SoundBankPath();
  if (!path.empty() && std::filesystem::exists(path)) {
    const std::unique_ptr<shizi::SoundBank> probe = shizi::LoadSoundBank(path);
    for (const auto& [key, slot] : probe->tables().characters) {
      if (const auto wav = probe->RecordingFor(key); wav && wav->size > 44) {
        return {path + " (" + std::to_string(probe->tables().characters.size()) + " characters)",
                key, [path] { return shizi::LoadSoundBank(path); },
                [path]() -> std::unique_ptr<const shizi::RecordingLookup> {
                  shizi::FileByteSource source(path);
                  return std::make_unique<shizi::SoundBank>(shizi::ReadBankArchive(source));
                }};
      }
    }
    std::fprintf(stderr, "%s has no character with a recording\n", path.c_str());
  }
  auto synthetic = [] { return std::make_unique<SyntheticBank>(); };
  return {"synthetic, 400 characters in memory", SyntheticBank::FirstKey(), synthetic, synthetic};
}

// Waits until the output reports another engine recording at the device.
std::optional<Clock::time_point> NextVoiceStart(std::uint64_t before) {
  const auto giveUp = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < giveUp) {
    const shizi::audio_probe::EngineVoiceStart start = shizi::audio_probe::LatestEngineVoiceStart();
    if (start.count > before) return start.at;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return std::nullopt;
}

// One click: milliseconds from the request to its first frame at the device.
std::optional<double> Click(shizi::ReadAloudEngine& engine, const std::string& key) {
  const std::uint64_t before = shizi::audio_probe::LatestEngineVoiceStart().count;
  const Clock::time_point asked = Clock::now();
  engine.StartTextPl(key, 100);  // speed 100: no pause keeps the task alive
  const std::optional<Clock::time_point> heard = NextVoiceStart(before);
  if (!heard) return std::nullopt;
  return Ms(*heard - asked).count();
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * (v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  // A device that takes samples at its own pace without making a sound;
  // another driver may be chosen from outside.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const shizi::audio_probe::DeviceFacts device = shizi::audio_probe::WaitForDevice();
  if (!device.open) {
    std::fprintf(stderr, "no audio device could be opened\n");
    return 1;
  }
  const double bufferMs = 1000.0 * device.bufferFrames / device.rate;
  const BankSource bank = ChooseBank(argc, argv);

  std::vector<double> loadMs, loadAsBeforeMs;
  auto timed = [](const BankLoad& load, std::vector<double>& into) {
    return [&load, &into] {
      const Clock::time_point start = Clock::now();
      auto lookup = load();
      into.push_back(Ms(Clock::now() - start).count());
      return lookup;
    };
  };
  shizi::RecordingPlayer& player = shizi::OutputRecordingPlayer();
  shizi::Sleeper& sleeper = shizi::RealSleeper();

  // Each cold click gets an engine of its own, which reads the bank again.
  // The engines are kept until the end, so that none releases its bank (and
  // silences the output) while a later click is being measured.
  std::vector<std::unique_ptr<shizi::ReadAloudEngine>> engines;
  // Cold clicks with the bank read as it was before, whole into memory,
  // interleaved with the ones measured.
  std::vector<double> cold, coldAsBefore;
  for (int i = 0; i < 2 * kColdTrials; ++i) {
    const bool asBefore = i % 2 == 1;
    engines.push_back(std::make_unique<shizi::ReadAloudEngine>(
        asBefore ? timed(bank.loadAsBefore, loadAsBeforeMs) : timed(bank.load, loadMs), player,
        sleeper));
    if (const std::optional<double> ms = Click(*engines.back(), bank.key)) {
      (asBefore ? coldAsBefore : cold).push_back(*ms);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }

  std::vector<double> warm;
  shizi::ReadAloudEngine& engine = *engines.front();
  for (int i = 0; i < kWarmTrials; ++i) {
    if (const std::optional<double> ms = Click(engine, bank.key)) warm.push_back(*ms);
    // Clicks land at different points of the device's cycle.
    std::this_thread::sleep_for(std::chrono::microseconds(20000 + 3917 * i % 23000));
  }
  // The device closes after a quiet spell; a click then opens it again.
  // A short spell lets each of these clicks find it closed.
  std::vector<double> rested;
  shizi::AudioOutput::Instance().SetQuietSpell(std::chrono::milliseconds(50));
  for (std::uint64_t closings = 1; closings <= kRestedTrials; ++closings) {
    if (!shizi::audio_probe::WaitForDeviceClosings(closings, std::chrono::seconds(10))) break;
    if (const std::optional<double> ms = Click(engine, bank.key)) rested.push_back(*ms);
  }
  if (cold.size() != kColdTrials || coldAsBefore.size() != kColdTrials ||
      warm.size() != kWarmTrials || loadMs.size() != kColdTrials ||
      rested.size() != kRestedTrials) {
    std::fprintf(stderr, "some clicks never reached the device\n");
    return 1;
  }

  const double warmMedian = Median(warm);
  const double coldMedian = Median(cold);
  const double loadMedian = Median(loadMs);
  // What a cold click costs beyond its own reading of the bank; the device's
  // cycle alone moves single clicks by up to one buffer either way.
  std::vector<double> coldBeyondLoad;
  for (int i = 0; i < kColdTrials; ++i) coldBeyondLoad.push_back(cold[i] - loadMs[i]);
  const double beyondMedian = Median(coldBeyondLoad);
  std::printf("click to first frame at the device (driver %s, %d Hz, %d-frame buffer)\n",
              device.driver.c_str(), device.rate, device.bufferFrames);
  std::printf("bank: %s\n\n", bank.description.c_str());
  std::printf("%-34s %10s %14s\n", "", "ms", "ratio");
  std::printf("%-34s %10.2f %14s\n", "device buffer time", bufferMs, "1.00 (ref)");
  std::printf("%-34s %10.2f %11.2f x buffer  (target <= 2)\n", "warm click, median of 40",
              warmMedian, warmMedian / bufferMs);
  std::printf("%-34s %10.2f %11.2f x buffer\n", "warm click, 90th percentile",
              Percentile(warm, 0.9), Percentile(warm, 0.9) / bufferMs);
  const double restedMedian = Median(rested);
  std::printf("%-34s %10.2f %11.2f x warm    (the device opens again first)\n",
              "click on a rested device, median", restedMedian, restedMedian / warmMedian);
  std::printf("%-34s %10.2f\n", "bank load, median of 7", loadMedian);
  std::printf("%-34s %10.2f\n", "cold click, median of 7", coldMedian);
  const double coldAsBeforeMedian = Median(coldAsBefore);
  std::printf("%-34s %10.2f %11.2f x before  (target <= 1)\n", "cold click, bank read as before",
              coldAsBeforeMedian, coldMedian / coldAsBeforeMedian);
  std::printf("%-34s %10.2f\n", "bank read as before, median of 7", Median(loadAsBeforeMs));
  std::printf("%-34s %10.2f %11.2f x warm    (target ~1: the load is all it adds)\n",
              "cold click minus its bank load", beyondMedian, beyondMedian / warmMedian);
  std::printf("%-34s %10.2f %11.2f x load    (target <= 1)\n", "cold click minus warm click",
              coldMedian - warmMedian, (coldMedian - warmMedian) / loadMedian);
  return 0;
}
