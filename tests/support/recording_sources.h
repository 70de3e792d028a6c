// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the committed recordings come from: recorded.tsv names each one made
// from the speaker's collection with the SHA-256 of the file, and
// kept-synthesised.tsv the syllables whose recording stays the synthesiser's.
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace shizi::testing {

// Syllable → SHA-256 (lower-case hex) of its recording, from DIR/recorded.tsv.
std::map<std::string, std::string> RecordedHashes(const std::string& recordingsDir);

// The syllables listed in DIR/kept-synthesised.tsv.
std::set<std::string> KeptSynthesised(const std::string& recordingsDir);

// SHA-256 of the bytes, as lower-case hex.
std::string Sha256Hex(std::string_view bytes);

}  // namespace shizi::testing
