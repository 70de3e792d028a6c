// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_sources.h"

#include <sodium.h>

#include <fstream>
#include <vector>

namespace shizi::testing {
namespace {

// The tab-separated fields of each line that is neither empty nor a comment.
std::vector<std::vector<std::string>> Rows(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

}  // namespace

std::map<std::string, std::string> RecordedHashes(const std::string& recordingsDir) {
  std::map<std::string, std::string> hashes;
  for (const auto& row : Rows(recordingsDir + "/recorded.tsv"))
    if (row.size() >= 4) hashes[row[0]] = row[3];
  return hashes;
}

std::set<std::string> KeptSynthesised(const std::string& recordingsDir) {
  std::set<std::string> kept;
  for (const auto& row : Rows(recordingsDir + "/kept-synthesised.tsv"))
    if (row.size() >= 2) kept.insert(row[0]);
  return kept;
}

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  std::string hex(2 * sizeof digest + 1, '\0');  // sodium_bin2hex ends it with a NUL
  sodium_bin2hex(hex.data(), hex.size(), digest, sizeof digest);
  hex.pop_back();
  return hex;
}

}  // namespace shizi::testing
