// SPDX-License-Identifier: GPL-3.0-or-later
// What the first click costs in reading the sound bank: the bank read whole
// into the program's memory, as it was before, beside the bank mapped and
// its recordings left where they lie in the file, and beside a plain read
// of the same file. For each: the time the load takes, and how much the
// program's own memory (RssAnon) grows by the load and the first recording
// played from it. All three run interleaved, each in a fresh child process,
// as the program's first click is: its memory is faulted in anew, not taken
// from a heap that earlier runs left warm. Compare ratios, not times: the
// machine is shared.
//   usage: bench_bank [BANK]   (default build/bin/OroSound.dat), and a
//   synthetic bank of 2,000 recordings (about 55 MB), the size the bank
//   grows to with every syllable recorded
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "readaloud/bank/sound_bank.h"

#include "bench_figures.h"
#include "synthetic_bank.h"

namespace {

using shizi::bench::Median;

using Clock = std::chrono::steady_clock;

long OwnMemoryKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
  }
  return -1;
}

// What each way of loading leaves behind: something to play the first
// recording from, and whatever keeps it.
struct Loaded {
  std::unique_ptr<shizi::SoundBank> bank;
  std::vector<char> plain;
};

Loaded PlainRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  Loaded loaded;
  loaded.plain.resize(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(loaded.plain.data(), static_cast<std::streamsize>(loaded.plain.size()));
  return loaded;
}

// The bank as it was loaded before: every recording copied into memory.
Loaded ReadWhole(const std::string& path) {
  shizi::FileByteSource source(path);
  return {std::make_unique<shizi::SoundBank>(shizi::ReadBankArchive(source)), {}};
}

Loaded Mapped(const std::string& path) { return {shizi::LoadSoundBank(path), {}}; }

// Reads every byte of the first recording, as the audio output does when
// it plays it.
long PlayFirst(const Loaded& loaded, const std::string& key) {
  long sum = 0;
  if (loaded.bank) {
    if (const auto wav = loaded.bank->RecordingFor(key)) {
      for (std::size_t i = 0; i < wav->size; ++i) sum += wav->data[i];
    }
  }
  return sum;
}

struct Figures {
  double ms;
  double loadKb;   // own memory the load added
  double clickKb;  // and the first recording played
};

struct Way {
  const char* name;
  Loaded (*load)(const std::string&);
  std::vector<Figures> runs;
};

Figures InChild(const Way& way, const std::string& path, const std::string& key) {
  int result[2];
  if (::pipe(result) != 0) std::exit(1);
  const pid_t child = ::fork();
  if (child == 0) {
    const long before = OwnMemoryKb();
    const auto t0 = Clock::now();
    const Loaded loaded = way.load(path);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const long afterLoad = OwnMemoryKb();
    volatile long sink = PlayFirst(loaded, key);
    static_cast<void>(sink);
    const Figures figures{ms, static_cast<double>(afterLoad - before),
                          static_cast<double>(OwnMemoryKb() - before)};
    ::_exit(::write(result[1], &figures, sizeof figures) == sizeof figures ? 0 : 1);
  }
  Figures figures{};
  ::close(result[1]);
  if (child < 0 || ::read(result[0], &figures, sizeof figures) != sizeof figures) std::exit(1);
  ::close(result[0]);
  ::waitpid(child, nullptr, 0);
  return figures;
}

void Measure(const std::string& path, const std::string& description) {
  const auto probe = shizi::LoadSoundBank(path);
  std::string key;
  for (const auto& [unit, slot] : probe->tables().characters) {
    if (probe->RecordingFor(unit)) {
      key = unit;
      break;
    }
  }
  std::printf("bank: %s, %.1f MB, %zu characters, %zu recordings%s\n", description.c_str(),
              std::filesystem::file_size(path) / 1e6, probe->tables().characters.size(),
              probe->tables().recordings.size(), probe->damaged() ? ", DAMAGED" : "");

  Way ways[] = {{"plain read (ifstream into vector)", PlainRead, {}},
                {"read whole into memory, as before", ReadWhole, {}},
                {"LoadSoundBank, mapped", Mapped, {}}};
  // Interleaved, each in turn first, so that noise and warm caches fall on
  // all alike.
  constexpr int kRuns = 21;
  for (int i = 0; i < kRuns; ++i) {
    for (std::size_t w = 0; w < std::size(ways); ++w) {
      Way& way = ways[(w + i) % std::size(ways)];
      way.runs.push_back(InChild(way, path, key));
    }
  }
  auto median = [](const Way& way, double Figures::*field) {
    std::vector<double> v;
    for (const Figures& f : way.runs) v.push_back(f.*field);
    return Median(v);
  };
  std::printf("%-36s %9s %14s %16s\n", "medians of 21, fresh processes", "load ms", "own memory kB",
              "+ first played");
  for (const Way& way : ways) {
    std::printf("%-36s %9.2f %14.0f %16.0f\n", way.name, median(way, &Figures::ms),
                median(way, &Figures::loadKb), median(way, &Figures::clickKb));
  }
  const double before = median(ways[1], &Figures::ms);
  const double mapped = median(ways[2], &Figures::ms);
  std::printf("%-36s %8.2fx %14.0f %16s\n", "mapped against as before", mapped / before,
              median(ways[2], &Figures::clickKb) - median(ways[1], &Figures::clickKb),
              "(targets: <= 1x; <= +2,048 kB)");
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "build/bin/OroSound.dat";
  if (std::filesystem::exists(path)) Measure(path, path);

  const std::string large = (std::filesystem::temp_directory_path() /
                             ("shizi-bench-bank-" + std::to_string(::getpid()) + ".dat"))
                                .string();
  shizi::bench::WriteSyntheticBank(large, 2000);
  Measure(large, "synthetic, 2,000 recordings");
  std::filesystem::remove(large);
  return 0;
}
