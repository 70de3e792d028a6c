// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson/saved_page.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string>

#include "platform/replacement/file_replacement.h"

namespace shizi {
namespace {

// The first line names the file's kind and version, so that a file of the
// same name from anything else is seen as foreign.
constexpr std::string_view kHeader = "shizi saved page 1\n";
// Header, up to 19 digits and a newline: anything longer is not ours.
constexpr std::size_t kMostBytes = kHeader.size() + 20;

std::optional<std::string> ReadSmallFile(std::string_view name) {
  // O_NONBLOCK: a fifo in the file's place must not hang the program.
  const int fd = ::open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  // In a folder that several users share, each user's page is their own:
  // a file somebody else left there is nothing this user saved.
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes(kMostBytes + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > kMostBytes) return std::nullopt;
  bytes.resize(got);
  return bytes;
}

}  // namespace

bool WriteSavedPage(std::int64_t firstRecord) {
  const std::string bytes = std::string(kHeader) + std::to_string(firstRecord) + "\n";
  return ReplaceFile(std::filesystem::path(kSavedPageFile), bytes, TargetLock::Check).has_value();
}

std::optional<std::int64_t> ReadSavedPage() {
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::path(kSavedPageFile), error))
    return std::nullopt;
  const std::optional<std::string> bytes = ReadSmallFile(kSavedPageFile);
  if (!bytes || !bytes->starts_with(kHeader) || !bytes->ends_with('\n')) return std::nullopt;
  const std::string_view digits =
      std::string_view(*bytes).substr(kHeader.size(), bytes->size() - kHeader.size() - 1);
  if (digits.empty() || digits.front() == '0') return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  std::int64_t n = 0;
  const auto [end, parseError] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (parseError != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

}  // namespace shizi
