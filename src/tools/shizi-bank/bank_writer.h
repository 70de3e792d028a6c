// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a sound bank: the character table and the recording table of
// CHtDict entries, one after the other, in the archive form the read-aloud
// engine loads. A pure function from tables to bytes, so the same tables
// always give the same file.
#include <cstddef>
#include <string>
#include <vector>

namespace shizi {

// One CHtDict entry. Its m_dSize is the byte count of `data`; an empty
// `data` gives m_dSize 0 and no data block.
struct BankEntry {
  std::string name;  // m_strName
  std::string info;  // m_strInfo
  std::string data;  // m_hData
};

// A key and the entry it stands for, by index into BankImage::entries. Pairs
// that name the same index share one entry: the first pair written carries
// the entry, every later one refers back to it.
struct BankPair {
  std::string key;
  std::size_t entry = 0;
};

// The tables are written in the order given; keys are not sorted or checked
// for repeats here.
struct BankImage {
  std::vector<BankEntry> entries;
  std::vector<BankPair> characters;
  std::vector<BankPair> recordings;
};

// Throws std::out_of_range for a pair whose entry index is not in `entries`.
std::string WriteBank(const BankImage& image);

}  // namespace shizi
