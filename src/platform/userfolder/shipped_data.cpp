// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/userfolder/shipped_data.h"

#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/replacement/file_lock.h"
#include "platform/replacement/file_replacement.h"

namespace shizi {
namespace {

constexpr const char* kDataFile = "sz1.sys";
// Far above any character data file; a bound, so that a huge file in its
// place costs no memory.
constexpr std::size_t kMaxDataBytes = 64u << 20;
// One line a version ever shipped.
constexpr std::size_t kMaxListBytes = 1u << 20;
constexpr std::size_t kChecksumLength = 2 * crypto_hash_sha256_BYTES;

std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::size_t maxBytes) {
  std::optional<FileLock> file = FileLock::Acquire(path, LockKind::Shared);
  std::string bytes;
  if (!file || !file->ReadAll(bytes, maxBytes)) return std::nullopt;
  return bytes;
}

std::string Checksum(const std::string& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  char hex[kChecksumLength + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

bool IsChecksum(const std::string& line) {
  return line.size() == kChecksumLength && std::all_of(line.begin(), line.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// The checksums of the list, each once, in their order; what is no
// checksum is dropped.
std::vector<std::string> ChecksumsOf(const std::string& list) {
  std::vector<std::string> checksums;
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    if (IsChecksum(line) && std::find(checksums.begin(), checksums.end(), line) == checksums.end())
      checksums.push_back(line);
  }
  return checksums;
}

// Whether the data file is missing, or a plain file that holds a version
// the program put there (and not the one shipped now).
bool IsOursToReplace(const std::vector<std::string>& listed, bool listExists,
                     const std::string& shippedSum) {
  struct stat named {};
  if (::lstat(kDataFile, &named) != 0) return errno == ENOENT;
  if (!S_ISREG(named.st_mode) || !listExists) return false;
  const std::optional<std::string> current = ReadWhole(kDataFile, kMaxDataBytes);
  if (!current) return false;
  const std::string sum = Checksum(*current);
  return sum != shippedSum && std::find(listed.begin(), listed.end(), sum) != listed.end();
}

}  // namespace

int UpdateShippedData(const std::filesystem::path& shipped) {
  const std::optional<std::string> data = ReadWhole(shipped, kMaxDataBytes);
  if (!data) return 0;
  if (::sodium_init() < 0) return ENOSYS;
  const std::string shippedSum = Checksum(*data);

  const std::optional<std::string> list = ReadWhole(kShippedListFile, kMaxListBytes);
  std::vector<std::string> listed = list ? ChecksumsOf(*list) : std::vector<std::string>{};
  if (!IsOursToReplace(listed, list.has_value(), shippedSum)) return 0;

  // The checksum is written down first: should the data not follow, the
  // file there is still known as ours at the next start.
  if (std::find(listed.begin(), listed.end(), shippedSum) == listed.end())
    listed.push_back(shippedSum);
  std::string newList;
  for (const std::string& sum : listed) newList += sum + "\n";
  int error = 0;
  if (!list || newList != *list) {
    if (!ReplaceFile(kShippedListFile, newList, TargetLock::Check, &error)) return error;
  }
  if (!ReplaceFile(kDataFile, *data, TargetLock::Check, &error)) return error;
  return 0;
}

}  // namespace shizi
