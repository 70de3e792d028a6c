// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the sound bank beside a plain read of the same file into memory.
// Both run interleaved so that the ratio, not the absolute time, is what
// counts on a shared machine. Each run is a fresh child process, as the
// program's first click is: its memory is faulted in anew, not taken from
// a heap that earlier runs left warm.
//   usage: bench_bank [BANK]   (default build/bin/OroSound.dat; a synthetic
//   bank of about 11 MB when that file does not exist)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bank_bytes.h"
#include "readaloud/bank/sound_bank.h"

#include "bench_figures.h"

namespace {

using shizi::bench::Median;

using Clock = std::chrono::steady_clock;

// 400 characters, each with a WAV-like recording of about 27 KB, the size
// of one spoken syllable.
std::string WriteSyntheticBank() {
  constexpr int kCharacters = 400;
  shizi::testing::BankBytes b;
  b.Count(kCharacters);
  for (int i = 0; i < kCharacters; ++i) {
    std::string key{static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)};
    b.Text(key);
    if (i == 0)
      b.NewClass();
    else
      b.ClassTag(1);
    b.Entry("s" + std::to_string(i), "", "");
  }
  b.Count(kCharacters);
  for (int i = 0; i < kCharacters; ++i) {
    std::string wav = "RIFF\x24\x69\x00\x00WAVEfmt ";
    wav.resize(27000 + i % 97);
    for (std::size_t j = 44; j < wav.size(); ++j) wav[j] = static_cast<char>((j * 31 + i) & 0xFF);
    b.Text("s" + std::to_string(i)).ClassTag(1).Entry("s" + std::to_string(i), "", wav);
  }
  std::string path = (std::filesystem::temp_directory_path() /
                      ("shizi-bench-bank-" + std::to_string(::getpid()) + ".dat"))
                         .string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.bytes.data()), b.bytes.size());
  return path;
}

std::size_t PlainRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  std::vector<char> bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes.size() + static_cast<unsigned char>(bytes.empty() ? 0 : bytes.back());
}

std::size_t Load(const std::string& path) {
  auto bank = shizi::LoadSoundBank(path);
  return bank->tables().entries.size() + (bank->damaged() ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = argc > 1 ? argv[1] : "build/bin/OroSound.dat";
  bool synthetic = false;
  if (!std::filesystem::exists(path)) {
    path = WriteSyntheticBank();
    synthetic = true;
  }

  // Interleaved, and in turns first, so that noise and warm caches fall on
  // both alike.
  constexpr int kRuns = 31;
  std::vector<double> plain, load;
  auto timed = [&](auto&& run, std::vector<double>& into) {
    int result[2];
    if (::pipe(result) != 0) std::exit(1);
    const pid_t child = ::fork();
    if (child == 0) {
      auto t0 = Clock::now();
      volatile std::size_t sink = run(path);
      static_cast<void>(sink);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      ::_exit(::write(result[1], &ms, sizeof ms) == sizeof ms ? 0 : 1);
    }
    double ms = 0;
    ::close(result[1]);
    if (child < 0 || ::read(result[0], &ms, sizeof ms) != sizeof ms) std::exit(1);
    ::close(result[0]);
    ::waitpid(child, nullptr, 0);
    into.push_back(ms);
  };
  for (int i = 0; i < kRuns; ++i) {
    if (i % 2 == 0) timed(PlainRead, plain);
    timed(Load, load);
    if (i % 2 == 1) timed(PlainRead, plain);
  }
  auto bank = shizi::LoadSoundBank(path);
  std::printf("bank: %s%s, %.1f MB, %zu characters, %zu recordings%s\n", path.c_str(),
              synthetic ? " (synthetic)" : "", std::filesystem::file_size(path) / 1e6,
              bank->tables().characters.size(), bank->tables().recordings.size(),
              bank->damaged() ? ", DAMAGED" : "");
  bank.reset();
  if (synthetic) std::filesystem::remove(path);

  double p = Median(plain), l = Median(load);
  double pBest = *std::min_element(plain.begin(), plain.end());
  double lBest = *std::min_element(load.begin(), load.end());
  std::printf("%-34s %10s %10s\n", "", "median ms", "best ms");
  std::printf("%-34s %10.2f %10.2f\n", "plain read (ifstream into vector)", p, pBest);
  // (each in a fresh process)
  std::printf("%-34s %10.2f %10.2f\n", "LoadSoundBank", l, lBest);
  std::printf("%-34s %9.2fx %9.2fx   (target: within 2x; %d runs each)\n",
              "ratio LoadSoundBank / plain read", l / p, lBest / pBest, kRuns);
  return 0;
}
